#pragma once

#include <SDL.h>

#include <memory>

namespace platform {

// The playback devices that SdlAudioOutput plays on, behind one seam: SDL's
// own, or in tests devices that disappear when the test says.

// One open playback device. It opens paused; destroying it closes it, and
// returns once the device's thread has left the callback for good.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // The id that SDL_AUDIODEVICEREMOVED names it by.
  virtual SDL_AudioDeviceID id() const = 0;
  // From here on the device's thread calls the callback.
  virtual void Unpause() = 0;
};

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
