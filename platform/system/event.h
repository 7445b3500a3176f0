#pragma once

#include <cstdint>

namespace platform {

enum class MouseButton { Left, Right, Middle };

// The Windows virtual-key codes that the program and its toolkit name.
inline constexpr int kVkReturn = 13;
inline constexpr int kVkEscape = 27;
inline constexpr int kVkSpace = 32;
inline constexpr int kVkPageUp = 33;
inline constexpr int kVkPageDown = 34;
inline constexpr int kVkUp = 38;
inline constexpr int kVkDown = 40;
// The keyboard's media keys.
inline constexpr int kVkMediaNextTrack = 0xB0;
inline constexpr int kVkMediaPrevTrack = 0xB1;
inline constexpr int kVkMediaStop = 0xB2;
inline constexpr int kVkMediaPlayPause = 0xB3;

enum class EventKind { MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp, Quit, FrameLost, Media };

// A command of the system's media controls: the music player's buttons, and
// bringing the player's window to the front.
enum class MediaCommand { PlayPause, Play, Pause, Stop, Next, Previous, Raise };

// One input event in its window's client coordinates. Keys are Windows
// virtual-key codes (Page Up 33, Page Down 34, Up 38, Down 40); an
// auto-repeated key arrives as another KeyDown. A wheel notch is 120 units,
// positive away from the user. Quit is a request to close the window, from
// the window manager or the system. FrameLost says the screen lost what was
// presented (a graphics device reset on a mode switch, a locked screen):
// the next present must hand over the whole frame. Media is a command of
// the system's media controls, for the main window.
struct Event {
  EventKind kind = EventKind::Quit;
  int x = 0;
  int y = 0;
  MouseButton button = MouseButton::Left;
  int key = 0;
  int wheel_delta = 0;
  MediaCommand media = MediaCommand::PlayPause;
  // 0 for the main window, otherwise the id of the message box it is for.
  uint32_t window = 0;
};

}  // namespace platform
