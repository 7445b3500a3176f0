#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/system/event.h"

namespace platform {

// An SDL input event as ours, or nothing for events the program does not
// take. `main_window_id` is the SDL id of the main window, whose events get
// window 0; any other window's events carry its SDL id (a message box's id).
// Only the left, right and middle buttons exist for the program: the side
// buttons of a five-button mouse give nothing. A window's close request
// becomes Quit for that window.
std::optional<Event> TranslateSdlEvent(const SDL_Event& e, uint32_t main_window_id);

}  // namespace platform
