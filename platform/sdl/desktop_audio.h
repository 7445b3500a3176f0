#pragma once

#include <memory>

#include "platform/system/audio_system.h"

namespace platform {

// The desktop reader's sound. On Linux, where a PulseAudio server answers
// (PipeWire's desktops serve the same protocol), its own output with a large
// buffer (PulseAudio); everywhere else SDL's (SdlAudio), and SDL's too
// whenever the user names one of SDL's audio drivers in SDL_AUDIODRIVER.
std::unique_ptr<AudioOutputs> DesktopAudio();

}  // namespace platform
