#pragma once

#include <cstddef>
#include <vector>

namespace quorvel_test {

// A minimal ProTracker module ("M.K.", 4 channels) built in memory so that the
// music library's tests run without the corpus: one pattern of 64 rows played
// once at speed 1, a few notes of one looped square-wave sample, and a note cut
// so that volume ramping has a step to soften.
struct TinyModule {
  static constexpr const char* kTitle = "quorvel tiny tune";
  static constexpr int kRows = 64;
  static constexpr int kTicksPerRow = 1;
  static constexpr int kTempo = 125;
  // ProTracker's tick lasts 2.5 / tempo seconds (50 Hz at the default 125).
  static constexpr double kSecondsPerTickAtTempo1 = 2.5;
  static constexpr double kSeconds = kRows * kTicksPerRow * kSecondsPerTickAtTempo1 / kTempo;  // 1.28 s

  static std::vector<std::byte> Build();
};

}  // namespace quorvel_test
