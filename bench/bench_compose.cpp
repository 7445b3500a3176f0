// A full redraw of the reader's window (background, buttons, labels, the page
// panel) against the baseline of merely copying a 1024 × 768 frame
// (frame_copy.cpp): the compositor should cost a small multiple of that copy,
// far below the 10 ms that the thumb's 100 Hz following allows for a frame.
#include <benchmark/benchmark.h>

#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void BM_FullRedraw(benchmark::State& state) {
  testing_support::TempFolder folder;
  folder.write_png("quorvel.png", testing_support::PositionPicture(640, 2000));
  testing_support::TestProgram program(folder.path());
  if (!program.start()) {
    state.SkipWithError("the reader did not start");
    return;
  }
  TForm1& form = program.form();
  for (auto _ : state) {
    form.Invalidate(ui::Rect{0, 0, kWidth, kHeight});
    benchmark::DoNotOptimize(form.Frame().pixels.data());
  }
}

BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
