#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/system/audio_output.h"

namespace quorvel_test {

// A source whose every frame says where it stands in the stream: the left
// sample counts frames, the right one counts down, both wrapping at 16 bits.
class CountingSource : public platform::AudioSource {
 public:
  static int16_t Left(uint64_t frame) { return static_cast<int16_t>(static_cast<uint16_t>(frame)); }
  static int16_t Right(uint64_t frame) { return static_cast<int16_t>(static_cast<uint16_t>(~frame)); }

  void render(int16_t* stereo, std::size_t frames) override {
    uint64_t frame = rendered.load();
    for (std::size_t i = 0; i < frames; ++i, ++frame) {
      stereo[2 * i] = Left(frame);
      stereo[2 * i + 1] = Right(frame);
    }
    ++calls;
    rendered.store(frame);
  }

  bool silent() override { return quiet.load(); }

  std::atomic<bool> quiet{false};  // says it is silent, whatever it renders
  std::atomic<uint64_t> rendered{0};  // frames
  std::atomic<uint64_t> calls{0};
};

}  // namespace quorvel_test
