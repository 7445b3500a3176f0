#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/system/event.h"

namespace platform {

class SdlMainWindow;

// The reader's input through SDL: waiting for the next event or the end of
// a timeout, SDL's events turned into ours in one place with pointer
// positions mapped into the frame, and the terminating signals (SIGINT,
// SIGTERM) noticed while waiting.
class SdlInput {
 public:
  // Installs the handlers of the terminating signals; SDL's own are off.
  explicit SdlInput(SdlMainWindow& window);

  std::optional<Event> WaitEvent(uint32_t timeout_ms);
  // The frame position that the main window's last mouse event was mapped to.
  void CursorPosition(int& x, int& y) const;

 private:
  std::optional<Event> Translate(const SDL_Event& e);

  SdlMainWindow& window_;
  // Where the last mouse event of the main window was, in the frame.
  int pointer_x_ = 0;
  int pointer_y_ = 0;
};

}  // namespace platform
