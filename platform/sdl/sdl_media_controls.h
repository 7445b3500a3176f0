#pragma once

#include <memory>

#include "platform/system/media_controls.h"

namespace platform {

// The system's media controls for a reader on SDL: on Linux the desktop's
// player interface, whose requests end SDL's wait for events; elsewhere
// none, and the media keys reach the window as keys. Never null.
std::unique_ptr<MediaControls> OpenSystemMediaControls();

}  // namespace platform
