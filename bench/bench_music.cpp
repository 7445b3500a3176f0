// The music path: 20 seconds of a 4-channel module through the music library
// and the output it feeds, against libopenmpt alone rendering the same
// seconds with the same settings. Both make their module from the file's
// bytes, as a track start does (the library also measures the song's length
// at load, which libopenmpt alone is spared).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <ostream>
#include <vector>

#include <libopenmpt/libopenmpt.hpp>

#include "platform/audio/music.h"
#include "platform/audio/music_library.h"
#include "platform/headless/headless_audio_output.h"
#include "platform/headless/headless_backend.h"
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

// libopenmpt with the settings the library gives every music (no dither,
// zero-order hold, soft volume steps), read in the library's steps into one
// reused block, as an output's callback would.
void BM_LibopenmptAlone(benchmark::State& state) {
  const std::vector<uint8_t> bytes = testing_support::ReadFile(kModule);
  std::vector<int16_t> block(platform::Music::kReadFrames * 2);
  for (auto _ : state) {
    std::ostream quiet(nullptr);
    openmpt::module module(bytes.data(), bytes.size(), quiet);
    module.ctl_set_text("play.at_end", "stop");
    module.ctl_set_integer("dither", 0);
    module.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, 1);
    module.set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH, -1);
    std::size_t frames = 0;
    while (frames < std::size_t{kRate} * kSeconds) {
      const std::size_t got = module.read_interleaved_stereo(kRate, block.size() / 2, block.data());
      if (got == 0) break;
      frames += got;
    }
    if (frames < std::size_t{kRate} * kSeconds) state.SkipWithError("the module ended early");
    benchmark::DoNotOptimize(block.data());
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
    if (library.BASS_ChannelIsActive(music) != platform::kMusicPlaying) state.SkipWithError("the module ended early");
    library.BASS_MusicFree(music);
  }
  if (backend.audio_output()->frames_pulled() == 0) state.SkipWithError("nothing was rendered");
  Report(state);
}

// What a load alone costs (reading the module and measuring its length),
// the part of the music path that does not grow with the time played.
void BM_MusicLoad(benchmark::State& state) {
  const std::vector<uint8_t> bytes = testing_support::ReadFile(kModule);
  platform::HeadlessBackend backend;
  platform::MusicLibrary library(backend);
  library.BASS_Init(platform::kDefaultDevice, kRate, 0, nullptr, nullptr);
  for (auto _ : state) {
    library.BASS_MusicFree(
        library.BASS_MusicLoad(true, bytes.data(), 0, static_cast<uint32_t>(bytes.size()), kLoadFlags, 0));
  }
}

// The first is the baseline.
BENCHMARK(BM_LibopenmptAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MusicLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MusicLoad)->Unit(benchmark::kMillisecond);

}  // namespace
