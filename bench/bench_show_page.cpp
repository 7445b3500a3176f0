// Opening a page of 640 × 30,000 pixels in the viewer (ShowPage, then the
// frame presented) against libpng alone decoding the same file.
#include <benchmark/benchmark.h>
#include <png.h>

#include <memory>

#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 30000;

struct TallPage {
  testing_support::TempFolder folder;
  std::string path = folder.write_png("tall.png", testing_support::PositionPicture(kPageWidth, kPageHeight));
};

const TallPage& Page() {
  static const TallPage page;
  return page;
}

void BM_LibpngDecode(benchmark::State& state) {
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, Page().path.c_str()) == 0) {
      state.SkipWithError("libpng did not read the page");
      return;
    }
    image.format = PNG_FORMAT_BGRA;
    std::unique_ptr<png_byte[]> pixels(new png_byte[PNG_IMAGE_SIZE(image)]);
    png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr);
    benchmark::DoNotOptimize(pixels.get());
  }
}

void BM_ShowPage(benchmark::State& state) {
  testing_support::TempFolder folder;
  folder.write_png("quorvel.png", testing_support::PositionPicture(kPageWidth, 600));
  testing_support::TestProgram program(folder.path());
  if (!program.start()) {
    state.SkipWithError("the reader did not start");
    return;
  }
  for (auto _ : state) {
    program.form().ShowPage(Page().path);
    benchmark::DoNotOptimize(program.frame().pixels.data());
  }
}

// The first is the baseline.
BENCHMARK(BM_LibpngDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowPage)->Unit(benchmark::kMillisecond);

}  // namespace
