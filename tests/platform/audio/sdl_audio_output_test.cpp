#include "platform/sdl/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "counting_source.h"
#include "platform/audio/music_library.h"
#include "platform/sdl/sdl_audio.h"
#include "tests/support/reference_render.h"
#include "tests/support/tiny_module.h"

namespace {

using platform::SdlAudioOutput;
using quorvel_test::CountingSource;

constexpr int kRate = 22050;
constexpr uint64_t kEnoughFrames = 20000;  // several device buffers
// Only a guard against a hang: SDL's disk driver without delay writes as fast as it can.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kPoll = std::chrono::milliseconds(1);

bool WaitFor(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

std::vector<int16_t> ReadSamples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
  return samples;
}

// SDL's disk driver writes what would be heard, raw, to a file.
class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    // SDL connects to D-Bus when a subsystem starts and, since 2.30, leaves
    // the D-Bus library's own allocations in place at SDL_Quit unless told:
    // LeakSanitizer would count them against the test.
    SDL_SetHint(SDL_HINT_SHUTDOWN_DBUS_ON_QUIT, "1");
  }
  void TearDown() override {
    // SDL ends with the test, as it ends with the program's backend.
    SDL_Quit();
    std::filesystem::remove(file);
  }

  const std::filesystem::path file =
      std::filesystem::path(testing::TempDir()) / ("quorvel_sdl_audio_" + std::to_string(getpid()) + ".raw");
};

TEST_F(SdlAudioOutputTest, WritesExactlyWhatTheSourceRenders) {
  CountingSource source;
  {
    std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(kRate, source);
    ASSERT_NE(output, nullptr) << SDL_GetError();
    EXPECT_EQ(output->sample_rate(), kRate);
    ASSERT_TRUE(WaitFor([&] { return source.rendered.load() >= kEnoughFrames; }));
  }
  const uint64_t rendered = source.rendered.load();
  const uint64_t frames_per_pull = rendered / source.calls.load();
  const std::vector<int16_t> written = ReadSamples(file);
  // SDL plays silence while the device is still paused after opening; the
  // stream starts at the first frame that is not silent (the right channel
  // counts down from -1).
  std::size_t start = 0;
  while (start + 1 < written.size() && written[start] == 0 && written[start + 1] == 0) start += 2;
  // SDL may play one more buffer of silence while the device closes (its
  // thread finds the device disabled before it sees the shutdown); the
  // source's frames are never silent on both channels.
  std::size_t end = written.size() / 2 * 2;
  while (end >= start + 2 && written[end - 2] == 0 && written[end - 1] == 0) end -= 2;
  const uint64_t frames = (end - start) / 2;
  // The last pull may be lost when the device closes.
  EXPECT_GE(frames, kEnoughFrames - frames_per_pull);
  EXPECT_LE(frames, rendered);
  for (uint64_t frame = 0; frame < frames; ++frame) {
    ASSERT_EQ(written[start + 2 * frame], CountingSource::Left(frame)) << frame;
    ASSERT_EQ(written[start + 2 * frame + 1], CountingSource::Right(frame)) << frame;
  }
  EXPECT_EQ(source.rendered.load(), rendered) << "no pulling after closing";
}

TEST_F(SdlAudioOutputTest, OpensNothingWithoutADriver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  CountingSource source;
  EXPECT_EQ(SdlAudioOutput::Open(kRate, source), nullptr);
  EXPECT_EQ(source.rendered.load(), 0u);
}

// The music library on a real output thread: the song reaches the device
// sample for sample, after whatever silence played before it started.
TEST_F(SdlAudioOutputTest, CarriesTheMusicLibrarysSong) {
  platform::SdlAudio audio;
  const std::vector<std::byte> tiny = quorvel_test::TinyModule::Build();
  const std::vector<int16_t> song = quorvel_test::ReferenceRender(tiny, 0, kRate, kRate * 2);
  {
    platform::MusicLibrary library(audio);
    ASSERT_NE(library.BASS_Init(1, kRate, 0, nullptr, nullptr), 0) << SDL_GetError();
    const uint32_t music = library.BASS_MusicLoad(true, tiny.data(), 0, static_cast<uint32_t>(tiny.size()), 0, 0);
    ASSERT_TRUE(library.BASS_ChannelPlay(music, true));
    ASSERT_TRUE(WaitFor([&] { return library.BASS_ChannelIsActive(music) == platform::kMusicStopped; }));
    EXPECT_TRUE(library.BASS_Free());
  }
  const std::vector<int16_t> written = ReadSamples(file);
  const auto first_sound = [](const std::vector<int16_t>& s) {
    return std::find_if(s.begin(), s.end(), [](int16_t v) { return v != 0; }) - s.begin();
  };
  const auto song_start = first_sound(song);
  const auto heard_start = first_sound(written);
  ASSERT_LT(song_start, static_cast<std::ptrdiff_t>(song.size()));
  ASSERT_GE(written.size() - heard_start, song.size() - song_start);
  EXPECT_TRUE(std::equal(song.begin() + song_start, song.end(), written.begin() + heard_start));
}

}  // namespace
