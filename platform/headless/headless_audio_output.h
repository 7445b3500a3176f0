#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/system/audio_output.h"

namespace platform {

// A silent output driven by a virtual clock instead of a sound card: each
// advance() pulls from the source exactly the frames that the milliseconds take
// at the output's rate, on the calling thread. Tests read what was pulled.
class HeadlessAudioOutput : public AudioOutput {
 public:
  // `source` must outlive the output.
  HeadlessAudioOutput(int rate, AudioSource& source);

  int sample_rate() const override { return rate_; }

  // Pulls the frames of `ms` milliseconds. The part of a frame left over is
  // carried to the next advance, so 1000 advances of 1 ms pull one second.
  void advance(uint32_t ms);

  // While on, every pulled sample is kept (interleaved stereo). Off at first.
  void set_capture(bool capture) { capture_ = capture; }
  const std::vector<int16_t>& captured() const { return captured_; }

  // All frames pulled since opening, captured or not.
  uint64_t frames_pulled() const { return frames_pulled_; }
  // Whether the source plays nothing now.
  bool source_silent() const { return source_.silent(); }

 private:
  // Pulled in blocks of a sound card's size, so a long advance needs no long buffer.
  static constexpr std::size_t kBlockFrames = 1024;
  static constexpr std::size_t kChannels = 2;
  static constexpr uint64_t kMillisecondsPerSecond = 1000;

  const int rate_;
  AudioSource& source_;
  uint64_t carried_ = 0;  // frame fractions left over, in thousandths of a frame
  bool capture_ = false;
  std::vector<int16_t> captured_;
  uint64_t frames_pulled_ = 0;
  std::vector<int16_t> block_;
};

}  // namespace platform
