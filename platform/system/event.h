#pragma once

#include <cstdint>

namespace platform {

enum class MouseButton { Left, Right, Middle };

enum class EventKind { MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp, Quit };

// One input event in window client coordinates. Keys are Windows virtual-key
// codes (Page Up 33, Page Down 34, Up 38, Down 40); an auto-repeated key arrives
// as another KeyDown. A wheel notch is 120 units, positive away from the user.
struct Event {
  EventKind kind = EventKind::Quit;
  int x = 0;
  int y = 0;
  MouseButton button = MouseButton::Left;
  int key = 0;
  int wheel_delta = 0;
};

}  // namespace platform
