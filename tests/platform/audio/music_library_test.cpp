/*
 * Drives the music library through its BASS-style calls against fake outputs, where playback moves
 * on when a test advances the output. The usual path is to load a module into a handle, change its
 * play state, advance some milliseconds and compare the captured samples with a separate reference
 * render of the same module. The fixture opens the output before each test, so its tests begin at
 * loading; tests that vary version, device or rate build their own library. Others cover refused
 * input, the lifetime of handles and the change count that a buffering output relies on.
 */
#include "platform/audio/music_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "fake_audio_outputs.h"
#include "tests/support/reference_render.h"
#include "tests/support/tiny_module.h"

namespace {

using platform::MusicLibrary;
using quorvel_test::FakeAudioOutputs;
using quorvel_test::ReferenceDuration;
using quorvel_test::ReferenceRender;
using quorvel_test::TinyModule;

constexpr int kRate = 44100;
constexpr int kDevice = 1;
constexpr uint32_t kNoFlags = 0;
constexpr uint32_t kBothFlags = platform::kMusicVolumeRamping | platform::kMusicNoInterpolation;
// Two channels of 16-bit samples. Lengths reported by the library are in these bytes, while
// captured audio is counted in single samples, two to a frame.
constexpr uint32_t kBytesPerFrame = 4;
constexpr std::size_t kChannels = 2;
constexpr uint32_t kMillisecondsPerSecond = 1000;

// The folder comes from a macro set by the build. Tests that need the corpus assert that it
// exists, so a missing corpus fails them instead of skipping them.
const std::filesystem::path kModules = std::filesystem::path(QUORVEL_TESTDATA) / "modules";

// Samples (interleaved stereo) of `ms` milliseconds at kRate; whole frames for
// multiples of 10 ms.
std::size_t Samples(uint32_t ms) { return std::size_t{ms} * kRate / kMillisecondsPerSecond * kChannels; }

// Rounds to the nearest millisecond, because a duration such as 1.28 may come out of the
// multiplication a hair under 1280 and a plain cast would then give 1279.
uint32_t Milliseconds(double seconds) { return static_cast<uint32_t>(std::lround(seconds * kMillisecondsPerSecond)); }

// A path that cannot be opened gives an empty vector, not an error, so callers check the path or
// the load that follows.
std::vector<std::byte> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

// The stream closes when the function returns, so the bytes are in the file before the caller
// hands its path to the library.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Takes the half-open range from from_ms up to to_ms, so neighbouring slices join without a
// doubled or lost frame. There is no bounds check: the samples must reach to_ms.
std::vector<int16_t> Slice(const std::vector<int16_t>& samples, uint32_t from_ms, uint32_t to_ms) {
  return {samples.begin() + Samples(from_ms), samples.begin() + Samples(to_ms)};
}

void Append(std::vector<int16_t>& to, const std::vector<int16_t>& more) { to.insert(to.end(), more.begin(), more.end()); }

// An empty range counts as silent, so a caller that expects sound data to be there has to check
// the size as well.
bool AllSilent(const std::vector<int16_t>& samples, std::size_t from) {
  return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(from), samples.end(),
                     [](int16_t s) { return s == 0; });
}

// A library opened on a fake headless output at kRate.
class MusicLibraryTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may use the output without
  // checking again that it was opened.
  void SetUp() override { ASSERT_NE(library.BASS_Init(kDevice, kRate, 0, nullptr, nullptr), 0); }

  // Loads from memory at offset 0 and leaves the music's rate at 0, the output's own. The result
  // is the new handle, or 0 when the load was refused, which callers test before they rely on it.
  uint32_t LoadBytes(const std::vector<std::byte>& bytes, uint32_t flags = kNoFlags) {
    return library.BASS_MusicLoad(true, bytes.data(), 0, static_cast<uint32_t>(bytes.size()), flags, 0);
  }
  platform::HeadlessAudioOutput& output() { return *outputs.output; }

  // Plays a pattern of pause, stop, resume and restart and checks that what
  // the output pulled is the song's own samples in that order, silence while
  // nothing plays.
  void CheckResumeAndRestart(const std::vector<std::byte>& module) {
    // The furthest point played is 300 + 300 + 200 = 800 ms, so that much reference is needed. A
    // module that ends sooner would give a shorter render, which the next check catches.
    const std::vector<int16_t> song = ReferenceRender(module, kNoFlags, kRate, Samples(800) / kChannels);
    ASSERT_EQ(song.size(), Samples(800)) << "the song must last longer than this test plays it";
    const std::vector<int16_t> silence(Samples(100), 0);
    const uint32_t music = LoadBytes(module);
    ASSERT_NE(music, 0u);

    output().set_capture(true);
    library.BASS_ChannelPlay(music, true);
    output().advance(300);
    library.BASS_ChannelPause(music);
    output().advance(100);
    // False resumes where the music stands. After the pause that is 300 ms, so the next 300 ms
    // must be 300 to 600 of the song.
    library.BASS_ChannelPlay(music, false);
    output().advance(300);
    library.BASS_ChannelStop(music);
    output().advance(100);
    // A stop keeps the position just as a pause does: this play goes on at 600 ms, not at the
    // start.
    library.BASS_ChannelPlay(music, false);
    output().advance(200);
    // True goes back to the start although the music is still playing, so no silence lies between
    // 800 ms and the song's first sample.
    library.BASS_ChannelPlay(music, true);
    output().advance(300);

    std::vector<int16_t> expected = Slice(song, 0, 300);
    Append(expected, silence);
    Append(expected, Slice(song, 300, 600));
    Append(expected, silence);
    Append(expected, Slice(song, 600, 800));
    Append(expected, Slice(song, 0, 300));
    // The whole 1300 ms must match sample for sample, so a fade at a pause or a frame lost at a
    // resume fails here. Comparing to a bool keeps a mismatch from printing sample values.
    EXPECT_TRUE(output().captured() == expected);
  }

  FakeAudioOutputs outputs;
  MusicLibrary library{outputs};  // after the outputs: it closes its output first
  const std::vector<std::byte> tiny = TinyModule::Build();
};

TEST(MusicLibraryVersion, AnswersTheVersionItWasMadeWith) {
  const struct {
    uint32_t made_with;
    uint32_t expected;
  } cases[] = {{platform::kMusicLibraryVersion, 0x10002}, {0x20004, 0x20004}, {0, 0}};
  FakeAudioOutputs outputs;
  MusicLibrary current(outputs);
  // The major number sits in the upper 16 bits and the minor in the lower, so 0x10002 reads as 1
  // and 2.
  EXPECT_EQ(current.BASS_GetVersion(), 0x10002u);
  EXPECT_EQ(current.BASS_GetVersion() >> 16, 1u);
  EXPECT_EQ(current.BASS_GetVersion() & 0xFFFF, 2u);
  for (const auto& c : cases) {
    // The library repeats the number it was constructed with, even 0, and does not replace it with
    // its own.
    MusicLibrary library(outputs, c.made_with);
    EXPECT_EQ(library.BASS_GetVersion(), c.expected);
  }
}

TEST(MusicLibraryInit, OpensTheDefaultOutputAtTheAskedRate) {
  const struct {
    int device;
    uint32_t freq;
    bool opens;
    // The rate the output must report once open. Asking for 0 gives 44100; it is left at 0 where
    // the device is refused, since no output exists to ask.
    int rate;
  } cases[] = {
      {1, 44100, true, 44100}, {-1, 22050, true, 22050}, {1, 0, true, 44100},
      {2, 44100, false, 0},    {0, 44100, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "device " << c.device << " at " << c.freq);
    FakeAudioOutputs outputs;
    MusicLibrary library(outputs);
    EXPECT_EQ(library.BASS_Init(c.device, c.freq, 0, nullptr, nullptr) != 0, c.opens);
    // Devices 2 and 0 are turned away before an open is even tried, so the count stays at 0 for
    // them.
    EXPECT_EQ(outputs.opens, c.opens ? 1 : 0);
    if (!c.opens) continue;
    EXPECT_EQ(outputs.output->sample_rate(), c.rate);
    // A second call answers 0 and leaves the open output alone, which the unchanged count of opens
    // shows.
    EXPECT_EQ(library.BASS_Init(c.device, c.freq, 0, nullptr, nullptr), 0) << "already open";
    EXPECT_EQ(outputs.opens, 1);
  }
}

TEST(MusicLibraryInit, WithoutAnOutputNothingLoads) {
  FakeAudioOutputs outputs(/*has_output=*/false);
  MusicLibrary library(outputs);
  EXPECT_EQ(library.BASS_Init(kDevice, kRate, 0, nullptr, nullptr), 0);
  // The open was tried and failed, unlike a refused device number, which never gets as far as an
  // open.
  EXPECT_EQ(outputs.opens, 1);
  const std::vector<std::byte> tiny = TinyModule::Build();
  const uint32_t music = library.BASS_MusicLoad(true, tiny.data(), 0, static_cast<uint32_t>(tiny.size()), 0, 0);
  EXPECT_EQ(music, 0u);
  // The failed load's handle 0 goes straight into the length and time calls, as a caller that
  // ignores errors would do; the chain has to end in 0.0.
  EXPECT_EQ(library.BASS_ChannelBytes2Seconds(music, library.BASS_MusicGetLength(music, true)), 0.0);
  EXPECT_FALSE(library.BASS_Free());
}

TEST_F(MusicLibraryTest, HandleZeroAndUnknownHandlesDoNothing) {
  const uint32_t music = LoadBytes(tiny);
  ASSERT_NE(music, 0u);
  ASSERT_TRUE(library.BASS_ChannelPlay(music, true));
  // Besides 0, this takes the number just after the one live handle and the largest possible
  // value, neither of which has been given out.
  for (const uint32_t handle : {0u, music + 1, std::numeric_limits<uint32_t>::max()}) {
    SCOPED_TRACE(handle);
    EXPECT_FALSE(library.BASS_ChannelPlay(handle, true));
    EXPECT_FALSE(library.BASS_ChannelPlay(handle, false));
    EXPECT_FALSE(library.BASS_ChannelPause(handle));
    EXPECT_FALSE(library.BASS_ChannelStop(handle));
    EXPECT_EQ(library.BASS_ChannelIsActive(handle), platform::kMusicStopped);
    EXPECT_EQ(library.BASS_MusicGetLength(handle, true), 0u);
    EXPECT_EQ(library.BASS_MusicGetLength(handle, false), 0u);
    // 176400 bytes are one second at 44100 Hz and 4 bytes a frame, so a real music would answer
    // 1.0 here. The 0.0 therefore comes from the handle, not from the byte count.
    EXPECT_EQ(library.BASS_ChannelBytes2Seconds(handle, 176400), 0.0);
    EXPECT_EQ(library.BASS_MusicGetName(handle), nullptr);
  }
  // The loop sent pause and stop to the wrong handles while this music played, so a lookup that
  // fell back to some live music would show here.
  EXPECT_EQ(library.BASS_ChannelIsActive(music), platform::kMusicPlaying) << "the real music is untouched";
}

TEST(MusicLibraryLength, CountsBytesOfStereoAtTheOutputRate) {
  const std::vector<std::byte> tiny = TinyModule::Build();
  for (const int rate : {44100, 48000, 22050, 8000}) {
    SCOPED_TRACE(rate);
    FakeAudioOutputs outputs;
    MusicLibrary library(outputs);
    ASSERT_NE(library.BASS_Init(kDevice, static_cast<uint32_t>(rate), 0, nullptr, nullptr), 0);
    // The music's own rate is left to the output's (0) or asked otherwise:
    // either way it sounds, and counts, at the output's.
    for (const uint32_t freq : {0u, 11025u}) {
      const uint32_t music = library.BASS_MusicLoad(true, tiny.data(), 0, static_cast<uint32_t>(tiny.size()),
                                                    platform::kMusicLengthAtLoad, freq);
      ASSERT_NE(music, 0u);
      const uint32_t bytes = library.BASS_MusicGetLength(music, true);
      // For the 1.28 s module at 44100 Hz this is 56448 frames, 225792 bytes; at 8000 Hz it is
      // 10240 frames, 40960 bytes. Asking for 11025 must not change either number.
      EXPECT_EQ(bytes, std::llround(TinyModule::kSeconds * rate) * kBytesPerFrame);
      EXPECT_DOUBLE_EQ(library.BASS_ChannelBytes2Seconds(music, bytes), TinyModule::kSeconds);
      // The same call counts orders instead of bytes when its second argument is false.
      EXPECT_EQ(library.BASS_MusicGetLength(music, false), 1u) << "one order";
      EXPECT_STREQ(library.BASS_MusicGetName(music), TinyModule::kTitle);
    }
  }
}

TEST_F(MusicLibraryTest, LoadsFromAFileOrMemoryAtAnOffset) {
  // Junk on both sides makes the offset and the length matter: a loader that ignored the offset
  // would start reading at junk.
  const std::vector<std::byte> junk(333, std::byte{0x5A});
  std::vector<std::byte> wrapped = junk;
  wrapped.insert(wrapped.end(), tiny.begin(), tiny.end());
  wrapped.insert(wrapped.end(), junk.begin(), junk.end());
  const auto path = std::filesystem::path(testing::TempDir()) / "quorvel_wrapped_module.bin";
  WriteBytes(path, wrapped);
  const auto length = static_cast<uint32_t>(tiny.size());

  const uint32_t from_file = library.BASS_MusicLoad(false, path.c_str(), junk.size(), length, 0, 0);
  const uint32_t from_memory = library.BASS_MusicLoad(true, wrapped.data(), junk.size(), length, 0, 0);
  // For a file, length 0 means everything from the offset on. The trailing junk is then read as
  // well, and the module must load in spite of it.
  const uint32_t whole_file = library.BASS_MusicLoad(false, path.c_str(), junk.size(), 0, 0, 0);
  for (const uint32_t music : {from_file, from_memory, whole_file}) {
    ASSERT_NE(music, 0u);
    EXPECT_STREQ(library.BASS_MusicGetName(music), TinyModule::kTitle);
    EXPECT_EQ(library.BASS_MusicGetLength(music, true), std::llround(TinyModule::kSeconds * kRate) * kBytesPerFrame);
  }
  // Each load gets a handle of its own, even for the same module bytes.
  EXPECT_NE(from_file, from_memory);
  std::filesystem::remove(path);
}

TEST_F(MusicLibraryTest, RefusesWhatIsNoModuleQuietly) {
  const auto folder = std::filesystem::path(testing::TempDir()) / "quorvel_not_modules";
  std::filesystem::create_directories(folder);
  const std::string text = "Issue 7 of the magazine: read on!\n";
  WriteBytes(folder / "empty.mod", {});
  WriteBytes(folder / "text.mod", std::vector<std::byte>(reinterpret_cast<const std::byte*>(text.data()),
                                                         reinterpret_cast<const std::byte*>(text.data() + text.size())));
  // These strings are named variables because the table keeps only their raw character pointers;
  // temporaries would be gone before the loop runs.
  const std::string missing = (folder / "missing.mod").string();
  const std::string directory = folder.string();
  const std::string empty = (folder / "empty.mod").string();
  const std::string text_file = (folder / "text.mod").string();
  const struct {
    const char* what;
    bool mem;
    // Read as a path or as the module's bytes, depending on mem.
    const void* file;
    uint64_t offset;
    uint32_t length;
  } cases[] = {
      {"a missing file", false, missing.c_str(), 0, 0},
      {"a folder", false, directory.c_str(), 0, 0},
      {"an empty file", false, empty.c_str(), 0, 0},
      {"a text file", false, text_file.c_str(), 0, 0},
      {"an offset past the end", false, text_file.c_str(), text.size(), 0},
      {"no file name", false, nullptr, 0, 0},
      {"memory without a length", true, tiny.data(), 0, 0},
  };
  // Covers all the loads below, so a message printed to stderr by any of them fails the test, even
  // when the load is properly refused.
  testing::internal::CaptureStderr();
  for (const auto& c : cases) EXPECT_EQ(library.BASS_MusicLoad(c.mem, c.file, c.offset, c.length, 0, 0), 0u) << c.what;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  std::filesystem::remove_all(folder);
}

// Only regular files are read, and none beyond the size limit: a FIFO under
// a module's name neither blocks the load nor is read, and a huge file is
// refused before a byte of it is read. Each refusal keeps its reason.
TEST_F(MusicLibraryTest, ReadsOnlyRegularFilesWithinTheLimitAndSaysWhyNot) {
  const auto folder = std::filesystem::path(testing::TempDir()) / "quorvel_bounded_modules";
  // Leftovers of an interrupted run are removed first, because mkfifo and symlink both fail when
  // the name already exists.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string fifo = (folder / "fifo.mod").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string big = (folder / "big.mod").string();
  // The file starts as a real module and is then padded with zeros, so its size is the reason for
  // the refusal, not its content. The file at the limit is made the same way and does load.
  WriteBytes(big, tiny);
  std::filesystem::resize_file(big, platform::kMaxModuleBytes + 1);  // sparse: costs no disk
  const std::string at_limit = (folder / "at_limit.mod").string();
  WriteBytes(at_limit, tiny);
  std::filesystem::resize_file(at_limit, platform::kMaxModuleBytes);
  const std::string text = (folder / "text.mod").string();
  WriteBytes(text, std::vector<std::byte>(100, std::byte{'x'}));
  const std::string empty = (folder / "empty.mod").string();
  WriteBytes(empty, {});
  const std::string loop = (folder / "loop.mod").string();
  // The link names itself, relative to its own folder, so following it never reaches a file and
  // the open fails.
  ASSERT_EQ(symlink("loop.mod", loop.c_str()), 0);

  const struct {
    const char* what;
    std::string path;
    uint32_t length;
    const char* reason;
  } cases[] = {
      {"a FIFO", fifo, 0, "Cannot open file"},
      {"a link that loops", loop, 0, "Cannot open file"},
      {"a folder", folder.string(), 0, "Cannot open file"},
      {"one byte over the limit", big, 0, "Module too large (over 64 MiB)"},
      {"a length over the limit", big, static_cast<uint32_t>(platform::kMaxModuleBytes + 1),
       "Module too large (over 64 MiB)"},
      {"no module", text, 0, "Not a module"},
      {"nothing in it", empty, 0, "Empty module file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(library.BASS_MusicLoad(false, c.path.c_str(), 0, c.length, 0, 0), 0u) << c.what;
    // The reason is read right after each load because the next load replaces it.
    EXPECT_EQ(library.LastLoadError(), c.reason) << c.what;
  }
  // At the limit the file is read: the module in front of the zeros loads.
  EXPECT_NE(library.BASS_MusicLoad(false, at_limit.c_str(), 0, 0, 0, 0), 0u);
  // A load that succeeds clears the reason left by the refusals above.
  EXPECT_EQ(library.LastLoadError(), "");
  // Only as much as asked is read, so a length within the limit loads the
  // module at the start of an over-large file.
  EXPECT_NE(library.BASS_MusicLoad(false, big.c_str(), 0, static_cast<uint32_t>(tiny.size()), 0, 0), 0u);
  std::filesystem::remove_all(folder);
}

TEST_F(MusicLibraryTest, MusicFreeReleasesOneMusicAndItsHandle) {
  const uint32_t first = LoadBytes(tiny);
  const uint32_t second = LoadBytes(tiny);
  ASSERT_TRUE(library.BASS_ChannelPlay(first, true));
  EXPECT_TRUE(library.BASS_MusicFree(first));
  // The handle is dead after the first free, so a second free answers false instead of reaching
  // another music.
  EXPECT_FALSE(library.BASS_MusicFree(first));
  EXPECT_FALSE(library.BASS_MusicFree(0));
  // The freed music was playing, yet its handle now answers like an unknown one, while the second
  // music, loaded from the same bytes, keeps its name.
  EXPECT_EQ(library.BASS_MusicGetName(first), nullptr);
  EXPECT_EQ(library.BASS_ChannelIsActive(first), platform::kMusicStopped);
  EXPECT_STREQ(library.BASS_MusicGetName(second), TinyModule::kTitle);
  // The output plays on without the released music.
  output().advance(100);
}

TEST_F(MusicLibraryTest, StateFollowsPlayPauseStopAndTheSongsEnd) {
  // Play and Restart are the same library call with its second argument false or true. Advance is
  // no library call, so its answer column is simply true.
  enum class Do { Play, Restart, Pause, Stop, Advance };
  // The song lasts 1280 ms; "at" is where in it the music stands after the step.
  const struct {
    const char* what;
    Do action;
    uint32_t ms;
    bool answer;
    uint32_t state;
  } steps[] = {
      {"pause before playing", Do::Pause, 0, false, platform::kMusicStopped},
      {"play", Do::Play, 0, true, platform::kMusicPlaying},
      {"at 100", Do::Advance, 100, true, platform::kMusicPlaying},
      {"pause", Do::Pause, 0, true, platform::kMusicPaused},
      {"pause again", Do::Pause, 0, false, platform::kMusicPaused},
      {"still at 100", Do::Advance, 500, true, platform::kMusicPaused},
      {"resume", Do::Play, 0, true, platform::kMusicPlaying},
      {"play while playing", Do::Play, 0, true, platform::kMusicPlaying},
      {"stop", Do::Stop, 0, true, platform::kMusicStopped},
      {"stop again", Do::Stop, 0, true, platform::kMusicStopped},
      {"pause when stopped", Do::Pause, 0, false, platform::kMusicStopped},
      {"still at 100 when stopped", Do::Advance, 500, true, platform::kMusicStopped},
      {"resume after stop", Do::Play, 0, true, platform::kMusicPlaying},
      {"at 1270, just before the end", Do::Advance, 1170, true, platform::kMusicPlaying},
      {"played to its end", Do::Advance, 20, true, platform::kMusicStopped},
      {"pause when ended", Do::Pause, 0, false, platform::kMusicStopped},
      {"play after the end starts over", Do::Play, 0, true, platform::kMusicPlaying},
      {"at 1270 of the second round", Do::Advance, 1270, true, platform::kMusicPlaying},
      {"second round ended", Do::Advance, 20, true, platform::kMusicStopped},
      {"restart", Do::Restart, 0, true, platform::kMusicPlaying},
      {"restart while playing", Do::Restart, 0, true, platform::kMusicPlaying},
  };
  const uint32_t music = LoadBytes(tiny);
  ASSERT_NE(music, 0u);
  EXPECT_EQ(library.BASS_ChannelIsActive(music), platform::kMusicStopped) << "a loaded music waits";
  // The steps share one music and build on each other, so a row cannot be moved or removed alone.
  // If the 500 ms spent stopped did move the song, the 1170 ms after it would run past the end; as
  // it is, 100 + 1170 leaves it at 1270, and 20 more cross 1280.
  for (const auto& step : steps) {
    bool answer = true;
    switch (step.action) {
      case Do::Play: answer = library.BASS_ChannelPlay(music, false); break;
      case Do::Restart: answer = library.BASS_ChannelPlay(music, true); break;
      case Do::Pause: answer = library.BASS_ChannelPause(music); break;
      case Do::Stop: answer = library.BASS_ChannelStop(music); break;
      case Do::Advance: output().advance(step.ms); break;
    }
    EXPECT_EQ(answer, step.answer) << step.what;
    EXPECT_EQ(library.BASS_ChannelIsActive(music), step.state) << step.what;
    // Silent, so that an output may rest its device, exactly while nothing plays.
    EXPECT_EQ(library.silent(), step.state != platform::kMusicPlaying) << step.what;
  }
}

TEST_F(MusicLibraryTest, ResumeGoesOnWhereItLeftOffAndRestartStartsOver) { CheckResumeAndRestart(tiny); }

// An output with a large buffer follows the library's changes: each one
// makes it drop what it holds, and only after a pause, a stop or a resume of
// the one music playing may it play what it held unheard before going on.
TEST_F(MusicLibraryTest, CountsChangesAndTellsWhenTheMusicGoesOnFromWhereItWas) {
  enum class Do { Play, Restart, Pause, Stop, Free, PlayOther, PauseOther, Advance };
  const struct {
    const char* what;
    Do action;
    // A call that changes nothing, such as a second pause or a play while playing, must leave the
    // count alone; otherwise an output would drop its buffer for no reason.
    bool counted;   // changes() moved
    // False beside another playing music, because pausing one of two changes the mix: what was
    // held unheard still has both in it and cannot be played before what comes next.
    bool goes_on;   // what renders next follows what rendered before the step
    uint32_t ms = 0;  // how long an Advance plays
  } steps[] = {
      {"first play", Do::Play, true, false},
      {"playing on", Do::Advance, false, true, 100},
      {"pause", Do::Pause, true, true},
      {"pause again", Do::Pause, false, true},
      {"resume", Do::Play, true, true},
      {"play while playing", Do::Play, false, true},
      {"stop", Do::Stop, true, true},
      {"stop again", Do::Stop, false, true},
      {"resume after the stop", Do::Play, true, true},
      {"restart", Do::Restart, true, false},
      {"another music plays too", Do::PlayOther, true, false},
      {"pause beside the other", Do::Pause, true, false},
      {"resume beside the other", Do::Play, true, false},
      {"the other paused", Do::PauseOther, true, false},
      {"playing on alone", Do::Advance, false, true, 100},
      {"pause alone", Do::Pause, true, true},
      {"resume alone", Do::Play, true, true},
      {"plays to its end by itself (1280 ms)", Do::Advance, false, true, 1400},
      {"play after the end", Do::Play, true, false},
      {"freed while playing", Do::Free, true, false},
  };
  const uint32_t music = LoadBytes(tiny);
  const uint32_t other = LoadBytes(tiny);
  ASSERT_NE(music, 0u);
  ASSERT_NE(other, 0u);
  for (const auto& step : steps) {
    // Taken anew before each step, so a row judges its own step and not the changes of earlier
    // rows.
    const uint64_t before = library.changes();
    switch (step.action) {
      case Do::Play: library.BASS_ChannelPlay(music, false); break;
      case Do::Restart: library.BASS_ChannelPlay(music, true); break;
      case Do::Pause: library.BASS_ChannelPause(music); break;
      case Do::Stop: library.BASS_ChannelStop(music); break;
      case Do::Free: library.BASS_MusicFree(music); break;
      // The second music starts from the beginning and is later paused, not freed. From then on
      // the first music is again the one playing, and its pauses and resumes go on as before.
      case Do::PlayOther: library.BASS_ChannelPlay(other, true); break;
      case Do::PauseOther: library.BASS_ChannelPause(other); break;
      case Do::Advance: output().advance(step.ms); break;
    }
    EXPECT_EQ(library.changes() != before, step.counted) << step.what;
    // Asks about the count from before the step. With no change since then, as while playing on or
    // at the song's natural end, the answer is true.
    EXPECT_EQ(library.goes_on_from(before), step.goes_on) << step.what;
  }
}

// The count a render ran under, asked right after it on the rendering
// thread: frames rendered after a press are told from those before it.
TEST_F(MusicLibraryTest, TellsTheCountTheLastRenderRanUnder) {
  const uint32_t music = LoadBytes(tiny);
  ASSERT_NE(music, 0u);
  library.BASS_ChannelPlay(music, true);
  const uint64_t playing = library.changes();
  output().advance(10);
  EXPECT_EQ(library.last_render_changes(), playing);
  library.BASS_ChannelPause(music);
  // The pause has moved the library's count, but the render count stays behind until the output
  // pulls again. That gap is what tells older frames from newer ones.
  EXPECT_EQ(library.last_render_changes(), playing) << "nothing rendered since the pause";
  output().advance(10);
  // The output still pulls while the music is paused, so even a silent render takes over the new
  // count.
  EXPECT_EQ(library.last_render_changes(), library.changes());
  EXPECT_NE(library.changes(), playing);
}

// The module that loading parsed renders the first play; a restart after
// the song has been heard needs a new one. Either way the song is heard from
// its start, as libopenmpt renders it.
TEST_F(MusicLibraryTest, TheFirstPlayAndALaterRestartBothStartTheSong) {
  const std::vector<int16_t> song = ReferenceRender(tiny, kNoFlags, kRate, Samples(300) / kChannels);
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "first play restarts" : "first play resumes");
    const uint32_t music = LoadBytes(tiny);
    ASSERT_NE(music, 0u);
    output().set_capture(true);
    // Taken after capture is on, so whatever earlier rounds left in the buffer lies before this
    // index and stays out of the comparison.
    const std::size_t start = output().captured().size();
    library.BASS_ChannelPlay(music, restart);
    output().advance(300);
    library.BASS_ChannelPlay(music, true);
    output().advance(300);
    output().set_capture(false);
    std::vector<int16_t> expected = song;
    Append(expected, song);
    // With both ends given, the lengths must match too: exactly 600 ms were captured, the first
    // 300 ms of the song twice.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(),
                           output().captured().begin() + static_cast<std::ptrdiff_t>(start),
                           output().captured().end()));
    // The music is still playing at this point. Left alive, it would be mixed into the next round.
    library.BASS_MusicFree(music);
  }
}

TEST_F(MusicLibraryTest, ResumeAndRestartOfARealSong) {
  const auto path = kModules / "drozerix-bit_loader.xm";
  // A missing path would give ReadBytes nothing to read, so it is checked here to name the real
  // cause.
  ASSERT_TRUE(std::filesystem::exists(path)) << "no module corpus at " << kModules;
  CheckResumeAndRestart(ReadBytes(path));
}

TEST_F(MusicLibraryTest, SoundsAsLibopenmptRendersWithTheFlagsAsked) {
  const uint32_t flag_sets[] = {kNoFlags, platform::kMusicVolumeRamping, platform::kMusicNoInterpolation, kBothFlags};
  // A limit of two seconds in frames, more than the 1.28 s song needs, so the reference ends where
  // the song does: 56448 frames, 112896 samples.
  const std::size_t whole_song = std::size_t{kRate} * 2;
  std::vector<std::vector<int16_t>> renders;
  for (const uint32_t flags : flag_sets) {
    SCOPED_TRACE(testing::Message() << "flags " << std::hex << flags);
    const std::vector<int16_t> reference = ReferenceRender(tiny, flags, kRate, whole_song);
    ASSERT_EQ(reference.size(), Samples(Milliseconds(TinyModule::kSeconds)));
    const uint32_t music = LoadBytes(tiny, flags);
    output().set_capture(true);
    const std::size_t start = output().captured().size();
    library.BASS_ChannelPlay(music, true);
    // The extra 100 ms run past the end and give the silence check below something to look at.
    output().advance(Milliseconds(TinyModule::kSeconds) + 100);
    output().set_capture(false);

    const std::vector<int16_t>& heard = output().captured();
    // The comparison that follows reads as many captured samples as the reference holds and checks
    // no end, so this has to stop the test first when too few were captured.
    ASSERT_GE(heard.size() - start, reference.size());
    EXPECT_TRUE(std::equal(reference.begin(), reference.end(), heard.begin() + static_cast<std::ptrdiff_t>(start)));
    EXPECT_TRUE(AllSilent(heard, start + reference.size())) << "nothing after the song's end";
    EXPECT_EQ(library.BASS_ChannelIsActive(music), platform::kMusicStopped);
    renders.push_back(reference);
  }
  // Each flag is heard, so the comparison above tells the flags apart.
  for (std::size_t a = 0; a < renders.size(); ++a) {
    // Compares the six pairs of renders. If two flag sets gave equal samples, a library that mixed
    // them up would still pass the comparison above.
    for (std::size_t b = a + 1; b < renders.size(); ++b) EXPECT_NE(renders[a], renders[b]) << a << " vs " << b;
  }
}

TEST_F(MusicLibraryTest, RealSongsSoundAsLibopenmptRendersThem) {
  ASSERT_TRUE(std::filesystem::exists(kModules)) << "no module corpus at " << kModules;
  constexpr uint32_t kListenMs = 2000;
  const struct {
    const char* file;
    uint32_t flags;
  } cases[] = {
      {"TDZ3.MOD", kBothFlags},
      {"openmpt-test.xm", platform::kMusicVolumeRamping},
      {"libxmp-stereo.s3m", kNoFlags},
      {"libxmp-stereo.it", platform::kMusicNoInterpolation},
      {"openmpt-test.mptm", kBothFlags},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<std::byte> module = ReadBytes(kModules / c.file);
    // Each song lasts longer than the two seconds listened to, so the reference holds the full
    // 88200 frames.
    const std::vector<int16_t> reference = ReferenceRender(module, c.flags, kRate, Samples(kListenMs) / kChannels);
    const uint32_t music = LoadBytes(module, c.flags);
    ASSERT_NE(music, 0u);
    output().set_capture(true);
    const std::size_t start = output().captured().size();
    library.BASS_ChannelPlay(music, true);
    output().advance(kListenMs);
    // These songs have not ended after two seconds; without the stop, the next one would be heard
    // on top of this one.
    library.BASS_ChannelStop(music);
    output().set_capture(false);
    EXPECT_TRUE(std::equal(reference.begin(), reference.end(),
                           output().captured().begin() + static_cast<std::ptrdiff_t>(start)));
  }
}

TEST_F(MusicLibraryTest, MixesEveryPlayingMusic) {
  constexpr uint32_t kListenMs = 500;
  const std::vector<int16_t> plain = ReferenceRender(tiny, kNoFlags, kRate, Samples(kListenMs) / kChannels);
  const std::vector<int16_t> crisp = ReferenceRender(tiny, kBothFlags, kRate, Samples(kListenMs) / kChannels);
  std::vector<int16_t> expected(plain.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The sum is formed as int and then limited, so 20000 + 20000 gives 32767 and does not wrap to
    // a negative sample. The library has to limit its mix in the same way.
    expected[i] = static_cast<int16_t>(std::clamp(plain[i] + crisp[i], -32768, 32767));
  }
  library.BASS_ChannelPlay(LoadBytes(tiny, kNoFlags), true);
  // Both musics start before the output is advanced, so they line up from their first frame and
  // the references can be added index by index.
  library.BASS_ChannelPlay(LoadBytes(tiny, kBothFlags), true);
  output().set_capture(true);
  output().advance(kListenMs);
  EXPECT_TRUE(output().captured() == expected);
}

TEST_F(MusicLibraryTest, FreeClosesTheOutputAndForgetsEveryMusic) {
  const uint32_t first = LoadBytes(tiny);
  const uint32_t second = LoadBytes(tiny, kBothFlags);
  ASSERT_TRUE(library.BASS_ChannelPlay(first, true));
  ASSERT_TRUE(library.BASS_ChannelPlay(second, true));
  // Leaves one music playing and one paused, so the free has to forget both kinds.
  ASSERT_TRUE(library.BASS_ChannelPause(second));

  EXPECT_TRUE(library.BASS_Free());
  EXPECT_TRUE(outputs.output_closed);
  EXPECT_FALSE(library.BASS_Free()) << "nothing left to free";
  // Loading needs an open output, so even a good module is refused after the free.
  EXPECT_EQ(LoadBytes(tiny), 0u) << "not initialised any more";

  ASSERT_NE(library.BASS_Init(kDevice, kRate, 0, nullptr, nullptr), 0) << "may be opened again";
  const uint32_t after = LoadBytes(tiny);
  EXPECT_NE(after, 0u);
  for (const uint32_t old : {first, second}) {
    SCOPED_TRACE(old);
    // Old handles stay dead after a new Init. If numbering began again, a caller still holding an
    // old handle would control the new music.
    EXPECT_NE(after, old) << "a freed handle is never handed out again";
    EXPECT_EQ(library.BASS_ChannelIsActive(old), platform::kMusicStopped);
    EXPECT_EQ(library.BASS_MusicGetName(old), nullptr);
    EXPECT_EQ(library.BASS_MusicGetLength(old, true), 0u);
    EXPECT_EQ(library.BASS_ChannelBytes2Seconds(old, 4), 0.0);
    EXPECT_FALSE(library.BASS_ChannelPlay(old, false));
  }
}

// Title and first-subsong duration of every module of the corpus, as listed
// with it (from libopenmpt's own player, to the millisecond).
struct CorpusModule {
  const char* file;
  const char* title;
  // Compared with the length in bytes turned back into seconds, not with a duration read from the
  // module directly.
  double seconds;
};
constexpr CorpusModule kCorpus[] = {
    {"openmpt-test.mod", "MOD_Test___________X", 2.040},
    {"CV_BOSS.MOD", "caverns boss", 97.920},
    {"CV_TECH.MOD", "Untitled song", 133.119},
    {"TDZ3.MOD", "taketracker 3ch", 7.680},
    {"libxmp-pattern_loop_dt.mod", "Pattern Loop DT FA0x", 1.190},
    {"openmpt-test.xm", "Test Module", 6.906},
    {"drozerix-bit_loader.xm", "Bit Loader", 84.537},
    {"drozerix-cabin_fever.xm", "Cabin Fever!", 119.590},
    {"libxmp-read_event_ft2.xm", "read_event_ft2", 15.312},
    {"libxmp-reverse_xm.xm", "", 6.399},
    {"openmpt-test.s3m", "S3M_Test__________________X", 1231.392},
    {"libxmp-s3m_sample_porta.s3m", "S3M sample portamento", 7.680},
    {"libxmp-pattern_loop_imf.s3m", "Pattern Loop(Imago Orpheus)", 0.063},
    {"libxmp-pattern_loop_st321.s3m", "Pattern Loop (ST 3.03b+)", 7.884},
    {"libxmp-stereo.s3m", "Stereo Samples", 5.765},
    {"libxmp-reverse_it.it", "", 14.079},
    {"libxmp-stereo.it", "Stereo Samples", 11.519},
    {"libxmp-scan_240_seq.it", "", 0.480},
    {"libxmp-it_sample_porta.it", "IT sample portamento", 3.840},
    {"libxmp-it_smooth_macro.it", "Smooth MIDI Macro", 7.680},
    {"openmpt-test.mptm", "Test Module_____________X", 6.803},
};
// The listed durations are cut, not rounded, to the millisecond.
constexpr double kListedPrecision = 0.0011;

TEST_F(MusicLibraryTest, LoadsEveryCorpusModuleWithItsTitleAndLength) {
  ASSERT_TRUE(std::filesystem::exists(kModules)) << "no module corpus at " << kModules;
  // The capture also spans the reference durations worked out in the loop, so a warning printed
  // there would fail the test just as one from the library would.
  testing::internal::CaptureStderr();  // one of them makes libopenmpt warn
  for (const auto& m : kCorpus) {
    SCOPED_TRACE(m.file);
    const std::string path = (kModules / m.file).string();
    const uint32_t music = library.BASS_MusicLoad(false, path.c_str(), 0, 0, platform::kMusicLengthAtLoad, 0);
    ASSERT_NE(music, 0u);
    EXPECT_STREQ(library.BASS_MusicGetName(music), m.title);
    const uint32_t bytes = library.BASS_MusicGetLength(music, true);
    EXPECT_EQ(bytes % kBytesPerFrame, 0u);
    // The length must be the exact duration rounded to the nearest frame. For 7.68 s that is
    // 338688 frames, 1354752 bytes; the longest module, about 1231 s, comes to some 217 million
    // bytes, well within 32 bits.
    EXPECT_NEAR(bytes / kBytesPerFrame, ReferenceDuration(ReadBytes(path)) * kRate, 0.5);
    // A listed value may be up to 1 ms below the real one because its digits are cut, and rounding
    // to a frame adds at most about 0.011 ms. The tolerance of 1.1 ms covers both.
    EXPECT_NEAR(library.BASS_ChannelBytes2Seconds(music, bytes), m.seconds, kListedPrecision);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(MusicLibraryTest, RefusesDamagedModulesQuietlyOrPlaysWhatIsLeft) {
  ASSERT_TRUE(std::filesystem::exists(kModules)) << "no module corpus at " << kModules;
  const struct {
    const char* file;
    // Damage alone is no ground for refusal: a file cut in half may still load, and then has to
    // play as well.
    bool loads;
  } cases[] = {
      {"damaged/bad-random-bytes.mod", false},
      {"damaged/bad-truncated-60-bytes.xm", false},
      {"damaged/bad-impm-then-garbage.it", false},
      {"damaged/truncated-half-still-loads.xm", true},
  };
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (kModules / c.file).string();
    const uint32_t music = library.BASS_MusicLoad(false, path.c_str(), 0, 0, 0, 0);
    EXPECT_EQ(music != 0, c.loads);
    if (!c.loads) continue;
    // Its patterns survived but no sample did: it plays, silently.
    EXPECT_STREQ(library.BASS_MusicGetName(music), "Cabin Fever!");
    EXPECT_NEAR(library.BASS_ChannelBytes2Seconds(music, library.BASS_MusicGetLength(music, true)), 123.169,
                kListedPrecision);
    output().set_capture(true);
    EXPECT_TRUE(library.BASS_ChannelPlay(music, true));
    output().advance(1000);
    EXPECT_EQ(library.BASS_ChannelIsActive(music), platform::kMusicPlaying);
    // This counts from the start of the capture buffer, which works because a single case gets
    // this far. A second one that loads would need a start index, as the tests above use, and a
    // stop for the music before it.
    EXPECT_EQ(output().captured().size(), Samples(1000));
    EXPECT_TRUE(AllSilent(output().captured(), 0));
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(MusicLibraryTest, RealSongsEndWhereTheirLengthSays) {
  ASSERT_TRUE(std::filesystem::exists(kModules)) << "no module corpus at " << kModules;
  // Songs end on a tick; libopenmpt's duration may round a tick's last frames.
  constexpr uint32_t kMarginMs = 20;
  for (const char* file : {"TDZ3.MOD", "libxmp-pattern_loop_dt.mod", "openmpt-test.mptm", "libxmp-stereo.s3m"}) {
    SCOPED_TRACE(file);
    const std::string path = (kModules / file).string();
    const uint32_t music = library.BASS_MusicLoad(false, path.c_str(), 0, 0, 0, 0);
    ASSERT_NE(music, 0u);
    // The module is loaded without the length flag, and the length can still be asked for
    // afterwards.
    const double seconds = library.BASS_ChannelBytes2Seconds(music, library.BASS_MusicGetLength(music, true));
    library.BASS_ChannelPlay(music, true);
    // For a song of 7680 ms this stops at 7660, where it must still play; the 40 ms that follow
    // lead to 7700, where it must have ended by itself. No stop is needed before the next file.
    output().advance(Milliseconds(seconds) - kMarginMs);
    EXPECT_EQ(library.BASS_ChannelIsActive(music), platform::kMusicPlaying);
    output().advance(2 * kMarginMs);
    EXPECT_EQ(library.BASS_ChannelIsActive(music), platform::kMusicStopped);
  }
}

}  // namespace
