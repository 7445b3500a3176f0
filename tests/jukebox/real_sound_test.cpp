// The real program, on a virtual X display and SDL's disk audio driver, which
// writes what would be heard to a file: the first module of the magazine is
// heard sample for sample as libopenmpt renders it, and the second follows it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/jukebox/music_magazine.h"
#include "tests/support/reference_render.h"
#include "tests/support/protracker_module.h"

namespace {

using jukebox_test::MusicMagazine;
using jukebox_test::SongOf;
using testing_support::ProTrackerModule;

// What the program asks of the library: volume ramping, length at load, no
// interpolation; mixed at 44100 Hz.
constexpr uint32_t kLoadFlags = 0x18200;
constexpr int kRate = 44100;
constexpr std::size_t kChannels = 2;
constexpr uint32_t kSecondSongMs = 1000;
// Enough of the second song to know it is the one that plays.
constexpr std::size_t kSecondSongSamplesWanted = kRate / 2 * kChannels;
// Guards against a hang only; the program plays in real time.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(100);

// Four voices come and go over 48 rows of 40 ms, then 16 rows stay silent.
// The next track starts when the system clock says the play time is up, and
// the sound card plays a little behind that clock, so the last moments of a
// track may be cut off; the silent end keeps that from touching the sound.
std::vector<std::byte> FirstSong() {
  constexpr uint8_t kSpeed2 = 2;
  constexpr uint8_t kSample = ProTrackerModule::kSquareWave;
  constexpr ProTrackerModule::Cell kCut{.effect = ProTrackerModule::kEffectNoteCut};
  ProTrackerModule module("first");
  const int pattern = module.AddPattern();
  module.SetCell(pattern, 0, 0,
                 {ProTrackerModule::kPeriodC2, kSample, ProTrackerModule::kEffectSpeedOrTempo, kSpeed2});
  module.SetCell(pattern, 8, 1, {ProTrackerModule::kPeriodG2, kSample});
  module.SetCell(pattern, 16, 2, {ProTrackerModule::kPeriodC3, kSample});
  module.SetCell(pattern, 24, 0, kCut);
  module.SetCell(pattern, 32, 3, {ProTrackerModule::kPeriodC2, kSample});
  module.SetCell(pattern, 40, 1, kCut);
  module.SetCell(pattern, 40, 2, kCut);
  module.SetCell(pattern, 48, 3, kCut);
  module.SetOrders({static_cast<uint8_t>(pattern)});
  return module.Build();
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string folders = path != nullptr ? path : "";
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

std::vector<int16_t> ReadSamples(const std::string& file) {
  const std::vector<uint8_t> bytes = testing_support::ReadFile(file);
  std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
  return samples;
}

bool IsSound(int16_t sample) { return sample != 0; }

// The samples from a song's first sound to its last.
std::vector<int16_t> Audible(const std::vector<int16_t>& song) {
  const auto first = std::find_if(song.begin(), song.end(), IsSound);
  const auto last = std::find_if(song.rbegin(), song.rend(), IsSound).base();
  return first < last ? std::vector<int16_t>(first, last) : std::vector<int16_t>();
}

// What was heard, lined up with the songs at their first sounds (a song's own
// silence merges with the silence around it).
struct Hearing {
  bool first_whole = false;         // every sample from the first song's first sound to its last
  std::size_t second_heard = 0;     // samples heard from the second song's first sound on
  std::size_t second_matching = 0;  // of those, how many before the first difference
};

Hearing Listen(const std::vector<int16_t>& heard, const std::vector<int16_t>& first,
               const std::vector<int16_t>& second) {
  Hearing out;
  const auto first_start = std::find_if(heard.begin(), heard.end(), IsSound);
  if (heard.end() - first_start < static_cast<std::ptrdiff_t>(first.size())) return out;
  out.first_whole = std::equal(first.begin(), first.end(), first_start);
  const auto second_start = std::find_if(first_start + static_cast<std::ptrdiff_t>(first.size()), heard.end(), IsSound);
  out.second_heard = std::min<std::size_t>(heard.end() - second_start, second.size());
  const auto differs = std::mismatch(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(out.second_heard),
                                     second_start);
  out.second_matching = static_cast<std::size_t>(differs.first - second.begin());
  return out;
}

TEST(RealSound, TheFirstModuleIsHeardAsRenderedAndTheSecondFollows) {
  const std::string xvfb_run = FindOnPath("xvfb-run");
  if (xvfb_run.empty()) GTEST_SKIP() << "xvfb-run is not installed";

  MusicMagazine magazine;
  const std::vector<std::byte> first_module = FirstSong();
  const std::vector<std::byte> second_module = SongOf(kSecondSongMs, "second");
  magazine.add("Chip", "1.mod", first_module);
  magazine.add("Chip", "2.mod", second_module);
  // The program finds its magazine beside its own file.
  const std::string program = magazine.path() + "quorvel";
  std::filesystem::copy_file(QUORVEL_PROGRAM, program);
  const std::string sound_file = magazine.path() + "heard.raw";
  const std::string pid_file = magazine.path() + "quorvel.pid";

  const std::vector<int16_t> first = Audible(quorvel_test::ReferenceRender(first_module, kLoadFlags, kRate, SIZE_MAX));
  const std::vector<int16_t> second =
      Audible(quorvel_test::ReferenceRender(second_module, kLoadFlags, kRate, SIZE_MAX));
  ASSERT_FALSE(first.empty());
  ASSERT_GE(second.size(), kSecondSongSamplesWanted);

  const pid_t runner = fork();
  ASSERT_NE(runner, -1);
  if (runner == 0) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", sound_file.c_str(), 1);
    // The shell notes the process id, which the program then takes over.
    const std::string command = "echo $$ > '" + pid_file + "'; exec '" + program + "'";
    execl(xvfb_run.c_str(), "xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "sh", "-c", command.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }

  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < give_up &&
         Listen(ReadSamples(sound_file), first, second).second_heard < kSecondSongSamplesWanted) {
    std::this_thread::sleep_for(kPoll);
  }
  // SIGTERM lets the program close its audio device, which writes out the rest.
  const std::vector<uint8_t> pid_text = testing_support::ReadFile(pid_file);
  const pid_t quorvel = static_cast<pid_t>(std::atoi(std::string(pid_text.begin(), pid_text.end()).c_str()));
  if (quorvel > 0) kill(quorvel, SIGTERM);
  int status = 0;
  waitpid(runner, &status, 0);

  ASSERT_GT(quorvel, 0) << "the program did not start";
  const Hearing hearing = Listen(ReadSamples(sound_file), first, second);
  EXPECT_TRUE(hearing.first_whole);
  EXPECT_GE(hearing.second_heard, kSecondSongSamplesWanted);
  EXPECT_EQ(hearing.second_matching, hearing.second_heard);
}

}  // namespace
