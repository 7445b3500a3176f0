/*
 * Makes DesktopAudio() return SDL's sound without trying a PulseAudio connection.
 */
#include "platform/sdl/desktop_audio.h"
#include "platform/sdl/sdl_audio.h"

namespace platform {

std::unique_ptr<AudioOutputs> DesktopAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace platform
