// Start-up on the demo magazine, from nothing to the first composed frame,
// against its unavoidable parts measured alone: reading and decoding the
// skin's pictures and the information page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/codecs/decoder_table.h"
#include "skin/skin.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

const std::string kMagazine = QUORVEL_MAGAZINE_DIR "/";

// Every picture of the skin, as the window's layout uses them.
const char* const kSkinPictures[] = {"background.jpg", "ascii_lit.jpg",    "dots_lit.jpg",  "exit_lit.jpg",
                                     "hires_lit.jpg",  "information_lit.jpg", "music_lit.jpg", "next_lit.jpg",
                                     "pause_lit.jpg",  "play_lit.jpg",     "previous_lit.jpg", "repeat_lit.jpg",
                                     "stop_lit.jpg",   "thumb.bmp",        "font.bmp"};

platform::Decoded Decode(const std::string& name, std::span<const uint8_t> bytes) {
  return platform::FindDecoder(std::filesystem::path(name).extension().string().substr(1))(bytes);
}

void BM_DecodeSkinAndPage(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* name : kSkinPictures) benchmark::DoNotOptimize(Decode(name, skin::File(name)).bitmap.pixels.data());
    const std::vector<uint8_t> page = testing_support::ReadFile(kMagazine + "quorvel.png");
    benchmark::DoNotOptimize(Decode("quorvel.png", page).bitmap.pixels.data());
  }
}

void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    testing_support::TestProgram program(kMagazine);
    if (!program.start()) {
      state.SkipWithError("the reader did not start");
      return;
    }
    benchmark::DoNotOptimize(program.frame().pixels.data());
  }
}

// The first is the baseline.
BENCHMARK(BM_DecodeSkinAndPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
