#pragma once

#include <cstdint>

#include "platform/system/system.h"

namespace display {

// Asks the display for a temporary switch to width x height at refreshRate,
// over a template taken from the display's mode 0, flagging only those three
// members: the colour depth and every other setting stay as they are.
void SetDisplayMode(platform::System& system, int32_t width, int32_t height, int32_t refreshRate);

// The display mode from before the program's own switch; 0 until the window
// is first shown.
struct SavedDisplayMode {
  int32_t SavedScreenWidth = 0;
  int32_t SavedScreenHeight = 0;
  int32_t SavedRefreshRate = 0;

  // Notes the current width, height and refresh rate, then switches to
  // 1024 x 768 at the noted rate. On the desktop's own mode (the backend's
  // screen mode says so) it only notes them.
  void SaveAndSwitch(platform::System& system);
  // Asks for the noted width, height and refresh rate again; on the
  // desktop's own mode, nothing.
  void Restore(platform::System& system);
};

}  // namespace display
