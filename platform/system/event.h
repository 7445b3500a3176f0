#pragma once

#include <cstdint>

namespace platform {

// Input kinds, buttons and media commands have fixed numbers: the web page
// hands its input over by them (app/web/index.html), so they never move.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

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

enum class EventKind {
  MouseDown = 0,
  MouseUp = 1,
  MouseMove = 2,
  Wheel = 3,
  KeyDown = 4,
  KeyUp = 5,
  Quit = 6,
  FrameLost = 7,
  Media = 8,
};

// A command of the system's media controls: the music player's buttons, and
// bringing the player's window to the front.
enum class MediaCommand { PlayPause = 0, Play = 1, Pause = 2, Stop = 3, Next = 4, Previous = 5, Raise = 6 };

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
