#pragma once

#include <cstdint>

#include "platform/system/backend.h"
#include "platform/system/devmode.h"

namespace platform {

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int VREFRESH = 116;

// System services in the shape the program's code calls them, over a backend.
// One per program; it holds no state of its own besides the backend.
class System {
 public:
  explicit System(Backend backend) : backend_(backend) {}

  const Backend& backend() const { return backend_; }

  // Milliseconds, unsigned 32-bit, wrapping to 0 after 2^32.
  uint32_t GetTickCount() { return backend_.clock.tick_count(); }
  // SM_CXSCREEN / SM_CYSCREEN: the primary screen's size in pixels; 0 otherwise.
  int GetSystemMetrics(int index);
  // VREFRESH: the display's refresh rate in hertz; 0 for other indexes.
  int GetDeviceCaps(int index);
  // Fills `mode` with the display's mode number `index`; false past the last.
  bool EnumDisplaySettingsA(const char* device_name, uint32_t index, DEVMODEA* mode);
  // Asks the backend for the flagged members of the record (of 156 bytes, no
  // driver bytes after it); the rest stays.
  int32_t ChangeDisplaySettingsA(const DEVMODEA* mode, uint32_t flags);
  void GetCursorPos(int& x, int& y) { backend_.window.cursor_position(x, y); }

 private:
  Backend backend_;
};

}  // namespace platform
