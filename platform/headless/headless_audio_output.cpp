/*
 * Converts clock milliseconds into whole frames and renders them through one reused block, copying
 * it out while capturing.
 */
#include "platform/headless/headless_audio_output.h"

#include <algorithm>

namespace platform {

HeadlessAudioOutput::HeadlessAudioOutput(int rate, AudioSource& source)
    : rate_(rate), source_(source), block_(kBlockFrames * kChannels) {}

void HeadlessAudioOutput::advance(uint32_t ms) {
  // At 44100 Hz, 1 ms gives 44 frames and carries 100; the tenth such call pulls 45.
  const uint64_t thousandths = carried_ + static_cast<uint64_t>(ms) * static_cast<uint64_t>(rate_);
  uint64_t frames = thousandths / kMillisecondsPerSecond;
  carried_ = thousandths % kMillisecondsPerSecond;
  while (frames > 0) {
    const std::size_t step = static_cast<std::size_t>(std::min<uint64_t>(frames, kBlockFrames));
    source_.render(block_.data(), step);
    // A short last step leaves older samples behind it in the block.
    if (capture_) captured_.insert(captured_.end(), block_.begin(), block_.begin() + step * kChannels);
    frames_pulled_ += step;
    frames -= step;
  }
}

}  // namespace platform
