/*
 * Tries a PulseAudio connection first, and falls back to SDL when that fails or SDL_AUDIODRIVER
 * holds a non-empty value.
 */
#include <cstdlib>

#include "platform/pulse/pulse_audio.h"
#include "platform/sdl/desktop_audio.h"
#include "platform/sdl/sdl_audio.h"

namespace platform {

std::unique_ptr<AudioOutputs> DesktopAudio() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver == nullptr || *driver == '\0') {
    if (std::unique_ptr<PulseAudio> pulse = PulseAudio::Connect()) return pulse;
  }
  return std::make_unique<SdlAudio>();
}

}  // namespace platform
