#pragma once

#include <optional>
#include <vector>

namespace platform {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int refresh_rate = 0;  // hertz; 0 or 1 name the hardware's default rate
  int bits_per_pixel = 32;
};

// A switch of the primary display's mode: the members given are asked for,
// the others stay as they are. A temporary switch lasts while the program
// runs; the desktop's own mode comes back when it ends.
struct DisplayModeRequest {
  std::optional<int> width;
  std::optional<int> height;
  std::optional<int> refresh_rate;  // 0 or 1 name the hardware's default rate
  std::optional<int> bits_per_pixel;
  bool temporary = false;
};

// The primary display's modes: which it has, which it is in, and switches
// between them. A platform that cannot switch refuses every request.
class DisplayModes {
 public:
  virtual ~DisplayModes() = default;
  // The current mode of the primary display.
  virtual DisplayMode current_display_mode() = 0;
  // The display's list of modes, mode 0 first.
  virtual std::vector<DisplayMode> display_modes() = 0;
  // A switch to the mode the display offers that has what `request` asks
  // for. False if refused.
  virtual bool change_display_mode(const DisplayModeRequest& request) = 0;
};

}  // namespace platform
