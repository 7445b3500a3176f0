// quorvel-check on a magazine of 10,000 files (3,000 pages, 3,000 pictures,
// 4,000 modules in 60 categories) against the baseline of reading every one
// of those files once: what a check costs beyond getting the bytes off disk,
// which is the decoding of every picture and the loading of every module.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/tiny_module.h"
#include "tools/check/magazine_check.h"

namespace {

// Pages, pictures and modules each get 20 category folders, so 20 × (150 + 150 + 200) makes the
// 10,000 files. quorvel.png comes on top, so the "files" counter shows 10,001.
constexpr int kCategories = 20;
constexpr int kPagesPerCategory = 150;
constexpr int kPicturesPerCategory = 150;
constexpr int kModulesPerCategory = 200;

// Built on the first call and shared by both benchmarks, which call it before their timed loops so
// that writing the files is not measured. Neither may change the folder, or the two would no
// longer measure the same magazine.
const testing_support::TempFolder& Magazine() {
  static const auto folder = [] {
    auto f = std::make_unique<testing_support::TempFolder>();
    f->write_png("quorvel.png", testing_support::PositionPicture(640, 2000));
    const platform::Bitmap page = testing_support::PositionPicture(640, 400);
    const platform::Bitmap picture = testing_support::PositionPicture(320, 200);
    const std::vector<std::byte> tune = quorvel_test::TinyModule::Build();
    const std::vector<uint8_t> module(reinterpret_cast<const uint8_t*>(tune.data()),
                                      reinterpret_cast<const uint8_t*>(tune.data()) + tune.size());
    for (int c = 0; c < kCategories; ++c) {
      // One letter names a category, 'A' to 'T' for 20 of them; more than 26 would run past 'Z'
      // into punctuation.
      const std::string category(1, static_cast<char>('A' + c));
      const std::string page_path = f->write_png("MAG/ASCII/" + category + "/P0.png", page);
      const std::string picture_path = f->write_png("MAG/HIRES/" + category + "/H0.png", picture);
      // Copies of one file each: the check decodes every one all the same.
      for (int k = 1; k < kPagesPerCategory; ++k) {
        std::filesystem::copy_file(page_path, f->path() + "/MAG/ASCII/" + category + "/P" + std::to_string(k) + ".png");
      }
      for (int k = 1; k < kPicturesPerCategory; ++k) {
        std::filesystem::copy_file(picture_path, f->path() + "/MAG/HIRES/" + category + "/H" + std::to_string(k) + ".png");
      }
      // Starts at 0, unlike the two loops above, because no first module was written for the
      // others to be copied from.
      for (int k = 0; k < kModulesPerCategory; ++k) {
        f->write("MAG/MUSIC/" + category + "/M" + std::to_string(k) + ".mod", module);
      }
    }
    return f;
  }();
  return *folder;
}

void BM_ReadEveryFile(benchmark::State& state) {
  const std::string root = Magazine().path();
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      // The last, partly filled read fails the stream but still has a count, so gcount keeps the
      // loop going for it. A file of 2.5 MiB takes two full reads of 1 MiB and one of half that;
      // the fourth read gets nothing and ends the loop.
      while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
      }
      ++files;
    }
    state.counters["files"] = static_cast<double>(files);
  }
}

void BM_CheckMagazine(benchmark::State& state) {
  const std::string root = Magazine().path();
  for (auto _ : state) {
    const check::MagazineReport report = check::CheckMagazine(root);
    if (report.HasErrors()) state.SkipWithError("the bench magazine has errors");
    benchmark::DoNotOptimize(report.playlist.data());
  }
}

// The iteration counts are fixed, so the benchmark library does not choose its own number of
// passes over the 10,000 files.
BENCHMARK(BM_ReadEveryFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckMagazine)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
