#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/playback_device.h"

namespace platform {

// The playback devices that SdlAudioOutput plays on, behind one seam: SDL's
// own, or in tests devices that disappear when the test says.
class AudioDevices {
 public:
  virtual ~AudioDevices() = default;
  // The system's default playback device as it is now, pulling through
  // `wanted`'s callback in exactly `wanted`'s format (SDL converts for the
  // device); nothing when no device can be opened.
  virtual std::unique_ptr<AudioDevice> OpenDefault(const SDL_AudioSpec& wanted) = 0;
};

// SDL's devices. It holds no state, so one serves every output.
AudioDevices& SdlAudioDevices();

}  // namespace platform
