#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A stretch of frames (interleaved 16-bit stereo) that an output wrote but
// that was not heard, with the count of its source's changes() that it was
// rendered under: played again first on a resume, it is what the listener
// would have heard next.
struct KeptFrames {
  std::vector<int16_t> stereo;
  uint64_t changes = 0;

  std::size_t frames() const { return stereo.size() / 2; }
  bool empty() const { return stereo.empty(); }
};

// The last frames an output wrote to its stream, by their place in the
// stream (the stream's write index, in frames), each with the count of its
// source's changes() it was rendered under. When the stream is flushed at a
// pause, the place the listener last heard tells which of them were not
// heard. It holds at most `capacity` frames; older ones are forgotten.
class WrittenFrames {
 public:
  explicit WrittenFrames(std::size_t capacity);

  // Forgets every frame: the next one written lies at stream frame `at`.
  void Restart(uint64_t at);
  // `frames` frames written at end(), rendered under `changes`.
  void Write(const int16_t* stereo, std::size_t frames, uint64_t changes);

  // The place of the oldest frame held, and of the next one to be written.
  uint64_t begin() const { return end_ - held_; }
  uint64_t end() const { return end_; }

  // The frames from stream frame `heard` on, as far as they were rendered
  // under `changes`: what follows the last frame heard of that course.
  // Nothing when the frame at `heard` is not held or was rendered under
  // another count.
  KeptFrames Unheard(uint64_t heard, uint64_t changes) const;

 private:
  // Runs of frames rendered under one count, from stream frame `from` to
  // the next run's start (the last one to end()).
  struct Run {
    uint64_t from;
    uint64_t changes;
  };

  int16_t Sample(uint64_t frame, int channel) const;

  std::vector<int16_t> ring_;  // frame f at (f % capacity) * 2
  std::size_t capacity_;
  uint64_t end_ = 0;
  std::size_t held_ = 0;
  std::vector<Run> runs_;
};

}  // namespace platform
