// Collecting the playlist (BuildPlaylist) from a music folder of 100
// categories of 100 files each, against a plain walk of the same folders that
// only gathers the files' paths.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

constexpr int kCategories = 100;
constexpr int kFilesPerCategory = 100;

// Holds 100 × 100 empty music files. They need no content for the baseline, which gathers paths
// and opens none of them.
struct MusicFolder {
  testing_support::TempFolder folder;
  MusicFolder() {
    folder.write_png("quorvel.png", testing_support::PositionPicture(640, 600));
    for (int c = 0; c < kCategories; ++c) {
      for (int f = 0; f < kFilesPerCategory; ++f) {
        // The longest name, such as MAG/MUSIC/Category099/tune099.mod, takes 33 characters and a
        // terminator, so there is room for larger counts.
        char name[64];
        std::snprintf(name, sizeof name, "MAG/MUSIC/Category%03d/tune%03d.mod", c, f);
        folder.write(name, std::string());
      }
    }
  }
};

const MusicFolder& Music() {
  static const MusicFolder music;
  return music;
}

void BM_DirectoryWalk(benchmark::State& state) {
  // The name is appended as it stands, so the folder's path has to end with a slash.
  const std::filesystem::path root = Music().folder.path() + "MAG/MUSIC";
  for (auto _ : state) {
    std::vector<std::string> paths;
    // Goes exactly two levels deep and takes each entry of the root for a folder: a plain file
    // there would make the inner iterator throw.
    for (const auto& category : std::filesystem::directory_iterator(root)) {
      for (const auto& file : std::filesystem::directory_iterator(category.path())) paths.push_back(file.path());
    }
    benchmark::DoNotOptimize(paths.data());
  }
}

void BM_BuildPlaylist(benchmark::State& state) {
  testing_support::TestProgram program(Music().folder.path());
  if (!program.start()) {
    state.SkipWithError("the reader did not start");
    return;
  }
  // The reader was started before this loop, so only the rebuilding of the list is timed.
  for (auto _ : state) {
    program.form().BuildPlaylist();
    benchmark::DoNotOptimize(program.form().Playlist.data());
  }
  state.counters["items"] = program.form().PlaylistCount;
}

// The first is the baseline.
BENCHMARK(BM_DirectoryWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPlaylist)->Unit(benchmark::kMillisecond);

}  // namespace
