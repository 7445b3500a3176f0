/*
 * Hands out the base MediaControls, whose serve() adds no commands.
 */
#include "platform/sdl/sdl_media_controls.h"

namespace platform {

std::unique_ptr<MediaControls> OpenSystemMediaControls() { return std::make_unique<MediaControls>(); }

}  // namespace platform
