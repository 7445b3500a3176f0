#pragma once

#include <SDL.h>

#include <atomic>
#include <vector>

#include "platform/system/display_modes.h"

namespace platform {

class SdlMainWindow;

// The display's modes through SDL: a switch is the main window made
// fullscreen in a display mode, and leaving fullscreen puts the desktop's
// mode back.
class SdlDisplayModes : public DisplayModes {
 public:
  explicit SdlDisplayModes(const SdlMainWindow& window) : window_(window) {}

  DisplayMode current_display_mode() override;
  std::vector<DisplayMode> display_modes() override;
  bool change_display_mode(const DisplayModeRequest& request) override;

  // What ends the program when its display is gone, on whichever thread
  // met the loss: the desktop's mode put back through a connection of its own.
  void RestoreOnLostDisplay();

 private:
  const SdlMainWindow& window_;
  // The desktop mode from before our first switch, put back when the program
  // ends however it ends (also on SIGINT and SIGTERM, and from another
  // thread when the display is lost: the mode is written before the flag).
  std::atomic<bool> switched_ = false;
  SDL_DisplayMode desktop_mode_{};
};

}  // namespace platform
