#pragma once

namespace platform {

// How the main window meets the screen. The reader switches the display to
// its frame's size unless told otherwise; the other two leave the display's
// mode as it is, for screens that should not switch (several monitors, a
// flat panel that blurs any size but its own).
enum class ScreenMode {
  // Borderless at the screen's origin, the display switched to the frame's
  // size while the reader runs.
  Switched,
  // Full screen on the desktop's own mode: the frame scaled by the largest
  // whole factor that fits, centred on black.
  Desktop,
  // An ordinary window with a title bar, the frame at 1:1.
  Window,
};

}  // namespace platform
