// The music path: 20 seconds of a 4-channel module through the music library
// and the output it feeds, against libopenmpt alone rendering the same
// seconds with the same settings. Both make their module from the file's
// bytes, as a track start does.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/audio/music_library.h"
#include "platform/headless/headless_audio_output.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/reference_render.h"
#include "tests/support/temp_folder.h"

namespace {

const char* const kModule = QUORVEL_MAGAZINE_DIR "/MAG/MUSIC/Chiptunes/cavern.mod";
constexpr int kRate = 44100;
constexpr uint32_t kSeconds = 20;
constexpr uint32_t kMillisecondsPerSecond = 1000;
// As the player loads every music.
constexpr uint32_t kLoadFlags =
    platform::kMusicVolumeRamping | platform::kMusicLengthAtLoad | platform::kMusicNoInterpolation;

void Report(benchmark::State& state) {
  state.counters["audio_seconds"] = kSeconds;
}

void BM_LibopenmptAlone(benchmark::State& state) {
  const std::vector<uint8_t> bytes = testing_support::ReadFile(kModule);
  std::vector<std::byte> module(bytes.size());
  std::memcpy(module.data(), bytes.data(), bytes.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(quorvel_test::ReferenceRender(module, kLoadFlags, kRate, kRate * kSeconds).data());
  }
  Report(state);
}

void BM_MusicLibrary(benchmark::State& state) {
  const std::vector<uint8_t> bytes = testing_support::ReadFile(kModule);
  platform::HeadlessBackend backend;
  platform::MusicLibrary library(backend);
  if (library.BASS_Init(platform::kDefaultDevice, kRate, 0, nullptr, nullptr) == 0) {
    state.SkipWithError("no output");
    return;
  }
  for (auto _ : state) {
    const uint32_t music = library.BASS_MusicLoad(true, bytes.data(), 0, static_cast<uint32_t>(bytes.size()),
                                                  kLoadFlags, 0);
    library.BASS_ChannelPlay(music, true);
    backend.advance_clock(kSeconds * kMillisecondsPerSecond);
    library.BASS_MusicFree(music);
  }
  if (backend.audio_output()->frames_pulled() == 0) state.SkipWithError("nothing was rendered");
  Report(state);
}

// The first is the baseline.
BENCHMARK(BM_LibopenmptAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MusicLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
