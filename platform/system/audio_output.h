#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// What an audio output pulls its samples from. render() is called on the
// output's own thread (or, headless, on the thread that advances the virtual
// clock); it must fill `frames` frames of interleaved 16-bit stereo.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void render(int16_t* stereo, std::size_t frames) = 0;
  // Whether all it would render now is silence, and stays so until the UI
  // thread changes something (nothing plays). Asked on the UI thread; an
  // output may stop pulling then.
  virtual bool silent() { return false; }
};

// An open output device. It pulls from its source from opening until it is
// destroyed; destroying it closes the device and stops all pulling.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int sample_rate() const = 0;
};

}  // namespace platform
