#include "platform/web/page_input.h"

namespace platform {

// The page restates these numbers in its script; its tests compare the two.
static_assert(static_cast<int>(EventKind::MouseDown) == 0 && static_cast<int>(EventKind::MouseUp) == 1 &&
                  static_cast<int>(EventKind::MouseMove) == 2 && static_cast<int>(EventKind::Wheel) == 3 &&
                  static_cast<int>(EventKind::KeyDown) == 4 && static_cast<int>(EventKind::KeyUp) == 5,
              "the page sends its input by these numbers");
static_assert(static_cast<int>(MouseButton::Left) == 0 && static_cast<int>(MouseButton::Right) == 1 &&
                  static_cast<int>(MouseButton::Middle) == 2,
              "the page names the buttons by these numbers");

std::optional<Event> InputFromPage(int kind, int x, int y, int button, int key, int wheel) {
  // Quit, FrameLost and Media are the program's own, never the page's.
  if (kind < static_cast<int>(EventKind::MouseDown) || kind > static_cast<int>(EventKind::KeyUp)) return std::nullopt;
  if (button < static_cast<int>(MouseButton::Left) || button > static_cast<int>(MouseButton::Middle)) {
    return std::nullopt;
  }
  return Event{.kind = static_cast<EventKind>(kind),
               .x = x,
               .y = y,
               .button = static_cast<MouseButton>(button),
               .key = key,
               .wheel_delta = wheel};
}

std::optional<MediaCommand> MediaCommandFromPage(int command) {
  // The session's buttons are play, pause, stop, next and previous.
  if (command < static_cast<int>(MediaCommand::Play) || command > static_cast<int>(MediaCommand::Previous)) {
    return std::nullopt;
  }
  return static_cast<MediaCommand>(command);
}

}  // namespace platform
