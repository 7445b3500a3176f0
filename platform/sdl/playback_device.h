#pragma once

#include <SDL.h>

namespace platform {

// One open playback device, as AudioDevices opens it: paused at first.
// Destroying it closes it, and returns once the device's thread has left the
// callback for good.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // The id that SDL_AUDIODEVICEREMOVED names it by.
  virtual SDL_AudioDeviceID id() const = 0;
  // From here on the device's thread calls the callback.
  virtual void Unpause() = 0;
};

}  // namespace platform
