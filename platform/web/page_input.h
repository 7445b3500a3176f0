#pragma once

#include <optional>

#include "platform/system/event.h"

namespace platform {

// The page's input as it hands it over (app/web/index.html): kind is
// EventKind's number, button MouseButton's, key a Windows virtual-key code,
// wheel in units of 120 a notch, positive away from the user; x and y are
// frame coordinates. Nothing for a number the page does not send.
std::optional<Event> InputFromPage(int kind, int x, int y, int button, int key, int wheel);

// A command of the browser's media session's buttons, by MediaCommand's
// number; nothing for one they do not send.
std::optional<MediaCommand> MediaCommandFromPage(int command);

}  // namespace platform
