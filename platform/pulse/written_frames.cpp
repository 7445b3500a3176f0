#include "platform/pulse/written_frames.h"

#include <algorithm>

namespace platform {

WrittenFrames::WrittenFrames(std::size_t capacity) : ring_(capacity * 2), capacity_(capacity) {}

void WrittenFrames::Restart(uint64_t at) {
  end_ = at;
  held_ = 0;
  runs_.clear();
}

void WrittenFrames::Write(const int16_t* stereo, std::size_t frames, uint64_t changes) {
  if (frames == 0) return;
  if (runs_.empty() || runs_.back().changes != changes) runs_.push_back({end_, changes});
  // Only the last `capacity_` frames of a larger write can be held.
  const std::size_t skipped = frames > capacity_ ? frames - capacity_ : 0;
  for (std::size_t i = skipped; i < frames; ++i) {
    const std::size_t slot = static_cast<std::size_t>((end_ + i) % capacity_) * 2;
    ring_[slot] = stereo[2 * i];
    ring_[slot + 1] = stereo[2 * i + 1];
  }
  end_ += frames;
  held_ = std::min(capacity_, held_ + frames);
  // Runs that ended before the oldest frame held are forgotten with it.
  while (runs_.size() > 1 && runs_[1].from <= begin()) runs_.erase(runs_.begin());
}

int16_t WrittenFrames::Sample(uint64_t frame, int channel) const {
  return ring_[static_cast<std::size_t>(frame % capacity_) * 2 + channel];
}

KeptFrames WrittenFrames::Unheard(uint64_t heard, uint64_t changes) const {
  KeptFrames kept;
  kept.changes = changes;
  if (heard < begin() || heard >= end_) return kept;
  // The run that holds `heard`: the last one that starts at or before it.
  auto run = std::upper_bound(runs_.begin(), runs_.end(), heard,
                              [](uint64_t frame, const Run& r) { return frame < r.from; });
  --run;
  if (run->changes != changes) return kept;
  const uint64_t until = std::next(run) == runs_.end() ? end_ : std::next(run)->from;
  kept.stereo.reserve(static_cast<std::size_t>(until - heard) * 2);
  for (uint64_t f = heard; f < until; ++f) {
    kept.stereo.push_back(Sample(f, 0));
    kept.stereo.push_back(Sample(f, 1));
  }
  return kept;
}

}  // namespace platform
