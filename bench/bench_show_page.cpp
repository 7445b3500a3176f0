// Opening a page of 640 × 30,000 pixels in the viewer (ShowPage, then the
// frame presented) against libpng alone decoding the same file.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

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

// libpng at its plainest: the file read row by row straight into 32-bit
// pixels, with no checks of the program's own.
void BM_LibpngDecode(benchmark::State& state) {
  Page();  // written before the clock starts
  for (auto _ : state) {
    std::FILE* file = std::fopen(Page().path.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::unique_ptr<uint32_t[]> pixels;
    if (setjmp(png_jmpbuf(png)) == 0) {
      png_init_io(png, file);
      png_read_info(png, info);
      const png_uint_32 width = png_get_image_width(png, info);
      const png_uint_32 height = png_get_image_height(png, info);
      png_set_bgr(png);
      png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
      png_read_update_info(png, info);
      pixels.reset(new uint32_t[std::size_t{width} * height]);
      std::vector<png_bytep> rows(height);
      for (png_uint_32 y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(&pixels[std::size_t{y} * width]);
      png_read_image(png, rows.data());
    } else {
      state.SkipWithError("libpng did not read the page");
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    benchmark::DoNotOptimize(pixels.get());
  }
}

void BM_ShowPage(benchmark::State& state) {
  testing_support::TempFolder folder;
  folder.write_png("quorvel.png", testing_support::PositionPicture(kPageWidth, 600));
  testing_support::TestProgram program(folder.path());
  Page();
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
BENCHMARK(BM_LibpngDecode)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ShowPage)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
