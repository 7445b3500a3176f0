/*
 * Renders and measures modules with libopenmpt directly, giving tests a result to compare with.
 * Each call loads the bytes afresh, so no playing position or setting carries over.
 */
#include "tests/support/reference_render.h"

#include <algorithm>
#include <ostream>

#include <libopenmpt/libopenmpt.hpp>

#include "platform/audio/music.h"

namespace quorvel_test {

namespace {

constexpr uint32_t kVolumeRampingFlag = 0x200;
constexpr uint32_t kNoInterpolationFlag = 0x10000;
// libopenmpt's volume ramps restart at every read, so the reads take the
// library's steps.
constexpr std::size_t kReadFrames = platform::Music::kReadFrames;

}  // namespace

std::vector<int16_t> ReferenceRender(const std::vector<std::byte>& bytes, uint32_t flags, int rate,
                                     std::size_t max_frames) {
  // A stream without a buffer swallows the library's log messages.
  std::ostream quiet(nullptr);
  openmpt::module module(bytes.data(), bytes.size(), quiet);
  module.select_subsong(0);
  // The default fades out past the end, which would make the render longer than the song.
  module.ctl_set_text("play.at_end", "stop");
  module.ctl_set_integer("dither", 0);
  // Length 1 turns interpolation off and 0 keeps the library's default; for ramping, 0 is off and
  // -1 the default.
  module.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH,
                          (flags & kNoInterpolationFlag) ? 1 : 0);
  module.set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH, (flags & kVolumeRampingFlag) ? -1 : 0);

  std::vector<int16_t> out;
  std::vector<int16_t> block(kReadFrames * 2);
  while (out.size() / 2 < max_frames) {
    const std::size_t got = module.read_interleaved_stereo(rate, kReadFrames, block.data());
    out.insert(out.end(), block.begin(), block.begin() + got * 2);
    // A short read means the song has ended.
    if (got < kReadFrames) break;
  }
  // Whole blocks are read, so the last one can overshoot the limit.
  out.resize(std::min(out.size(), max_frames * 2));
  return out;
}

double ReferenceDuration(const std::vector<std::byte>& bytes) {
  std::ostream quiet(nullptr);
  openmpt::module module(bytes.data(), bytes.size(), quiet);
  module.select_subsong(0);
  return module.get_duration_seconds();
}

}  // namespace quorvel_test
