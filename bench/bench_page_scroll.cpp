// One scroll step of the page viewer and the frame it composes and presents,
// on a page of 640 × 600 and of 640 × 30,000 pixels, against the baseline of
// one copy of the frame (frame_copy.cpp). The page is decoded once; a step
// only moves it within the viewer, so both pages should cost the same, and a
// step should hand the screen only the viewer and the thumb.
#include <benchmark/benchmark.h>

#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

constexpr int kPageWidth = 640;
constexpr int kWheelNotch = 120;

void BM_PageScrollStep(benchmark::State& state) {
  testing_support::TempFolder folder;
  folder.write_png("quorvel.png", testing_support::PositionPicture(kPageWidth, static_cast<int>(state.range(0))));
  testing_support::TestProgram program(folder.path());
  if (!program.start() || !program.messages().empty()) {
    state.SkipWithError("the page did not load");
    return;
  }
  int64_t uploaded = 0;
  bool toward_end = true;
  for (auto _ : state) {
    // One notch down, then one back up, so that the page never reaches a bound;
    // each delivery composes and presents the frame.
    program.wheel(toward_end ? -kWheelNotch : kWheelNotch);
    toward_end = !toward_end;
    uploaded += program.backend().last_pixels_taken();
    benchmark::DoNotOptimize(program.backend().frame().pixels.data());
  }
  state.counters["frames"] = program.backend().frames_presented();
  // What the screen's backend takes over per step: the pixels it uploads.
  state.counters["uploaded_pixels"] =
      benchmark::Counter(static_cast<double>(uploaded), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_PageScrollStep)->ArgName("page_height")->Arg(600)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
