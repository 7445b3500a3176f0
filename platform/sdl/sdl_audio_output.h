#pragma once

#include <memory>

#include <SDL.h>

#include "platform/system/audio_output.h"

namespace platform {

// SDL's default playback device, pulling 16-bit stereo from an AudioSource on
// SDL's audio thread. SDL converts to whatever the device really takes, so the
// source always renders at the rate it was opened with.
class SdlAudioOutput : public AudioOutput {
 public:
  // Nothing when SDL has no audio driver or device (SDL does not fall back to
  // silence). Starts pulling at once. `source` must outlive the output.
  static std::unique_ptr<SdlAudioOutput> Open(int rate, AudioSource& source);
  // Closes the device; returns once the audio thread has left the source.
  ~SdlAudioOutput() override;

  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  int sample_rate() const override { return rate_; }

 private:
  SdlAudioOutput(SDL_AudioDeviceID device, int rate) : device_(device), rate_(rate) {}

  static void SDLCALL Pull(void* source, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_;
  int rate_;
};

}  // namespace platform
