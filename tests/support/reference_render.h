#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel_test {

// What libopenmpt itself renders for module bytes: interleaved 16-bit stereo
// at `rate`, first subsong, no dither, ending exactly at the song's end, with
// interpolation and volume ramping as `flags` ask (the library's load flags).
// Read in the library's steps; at most `max_frames` frames.
std::vector<int16_t> ReferenceRender(const std::vector<std::byte>& module, uint32_t flags, int rate,
                                     std::size_t max_frames);

// libopenmpt's duration of the first subsong.
double ReferenceDuration(const std::vector<std::byte>& module);

}  // namespace quorvel_test
