#include "platform/pulse/written_frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/music_library.h"
#include "tests/platform/audio/counting_source.h"
#include "tests/platform/audio/fake_audio_outputs.h"
#include "tests/support/reference_render.h"
#include "tests/support/tiny_module.h"

namespace {

using platform::KeptFrames;
using platform::WrittenFrames;
using quorvel_test::CountingSource;

// Frames `from` to `to` of a CountingSource, as it renders them.
std::vector<int16_t> Counted(uint64_t from, uint64_t to) {
  std::vector<int16_t> stereo;
  for (uint64_t f = from; f < to; ++f) {
    stereo.push_back(CountingSource::Left(f));
    stereo.push_back(CountingSource::Right(f));
  }
  return stereo;
}

// Writes `frames` counted frames, the next ones of `source`, under `changes`.
void WriteCounted(WrittenFrames& written, CountingSource& source, std::size_t frames, uint64_t changes) {
  std::vector<int16_t> stereo(frames * 2);
  source.render(stereo.data(), frames);
  written.Write(stereo.data(), frames, changes);
}

TEST(WrittenFrames, KeepsWhatFollowsTheFrameHeardLastOfItsCourse) {
  // The stream's write index starts at 1000 (after a flush); the source had
  // rendered frames 0 to 2999 under count 4, then 3000 more under count 5
  // (a press came between two of the stream's requests).
  WrittenFrames written(8000);
  CountingSource source;
  written.Restart(1000);
  WriteCounted(written, source, 1000, 4);
  WriteCounted(written, source, 2000, 4);
  WriteCounted(written, source, 3000, 5);
  ASSERT_EQ(written.begin(), 1000u);
  ASSERT_EQ(written.end(), 7000u);

  const struct {
    const char* what;
    uint64_t heard;
    uint64_t changes;
    uint64_t first;  // the source's frames kept, [first, last)
    uint64_t last;
  } cases[] = {
      {"heard within the first course", 1500, 4, 500, 3000},
      {"heard at a write's seam", 2000, 4, 1000, 3000},
      {"heard all of the first course", 4000, 4, 0, 0},
      {"heard into the next course", 4500, 4, 0, 0},
      {"the next course, asked for", 4500, 5, 3500, 6000},
      {"heard nothing yet", 1000, 4, 0, 3000},
      {"before what is held", 999, 4, 0, 0},
      {"heard everything", 7000, 5, 0, 0},
  };
  for (const auto& c : cases) {
    const KeptFrames kept = written.Unheard(c.heard, c.changes);
    EXPECT_EQ(kept.changes, c.changes) << c.what;
    EXPECT_EQ(kept.frames(), c.last - c.first) << c.what;
    EXPECT_TRUE(kept.stereo == Counted(c.first, c.last)) << c.what;
  }
}

TEST(WrittenFrames, HoldsTheLastFramesAcrossTheRingsEnd) {
  // Writes of sizes that do not divide the ring, then one larger than it.
  WrittenFrames written(1000);
  CountingSource source;
  written.Restart(0);
  for (int i = 0; i < 7; ++i) WriteCounted(written, source, 333, 1);
  EXPECT_EQ(written.begin(), 1331u);
  EXPECT_EQ(written.end(), 2331u);
  EXPECT_TRUE(written.Unheard(1331, 1).stereo == Counted(1331, 2331));
  EXPECT_TRUE(written.Unheard(2000, 1).stereo == Counted(2000, 2331));
  EXPECT_TRUE(written.Unheard(1330, 1).empty()) << "forgotten";

  WriteCounted(written, source, 2500, 2);
  EXPECT_EQ(written.begin(), 3831u);
  EXPECT_TRUE(written.Unheard(3831, 2).stereo == Counted(3831, 4831));
  EXPECT_TRUE(written.Unheard(3831, 1).empty()) << "the older course is forgotten with its frames";

  written.Restart(50);
  EXPECT_EQ(written.begin(), 50u);
  EXPECT_TRUE(written.Unheard(50, 2).empty()) << "a restart forgets every frame";
}

// What the output does around a pause, on the music library itself: the
// stream takes the library's frames in requests; a pause comes while the
// stream holds frames not yet heard, and one more request is rendered
// before the output follows it. On the resume the frames kept are played
// first, and the library goes on right after them: what is heard is the
// song without a gap or a repeat.
TEST(WrittenFrames, KeptFramesAndTheResumedLibraryMakeTheSongWhole) {
  constexpr int kRate = 44100;
  constexpr std::size_t kRequest = 4410;
  const std::vector<std::byte> module = quorvel_test::TinyModule::Build();
  const std::vector<int16_t> song = quorvel_test::ReferenceRender(module, 0, kRate, 10 * kRequest);
  ASSERT_EQ(song.size(), 10 * kRequest * 2);

  quorvel_test::FakeAudioOutputs outputs;
  platform::MusicLibrary library(outputs);
  ASSERT_NE(library.BASS_Init(1, kRate, 0, nullptr, nullptr), 0);
  const uint32_t music = library.BASS_MusicLoad(true, module.data(), 0, static_cast<uint32_t>(module.size()), 0, 0);
  ASSERT_NE(music, 0u);

  WrittenFrames written(20 * kRequest);
  written.Restart(0);
  std::vector<int16_t> block(kRequest * 2);
  const auto request = [&] {
    library.render(block.data(), kRequest);
    written.Write(block.data(), kRequest, library.last_render_changes());
  };
  library.BASS_ChannelPlay(music, true);
  const uint64_t course = library.changes();
  for (int i = 0; i < 4; ++i) request();
  library.BASS_ChannelPause(music);
  request();  // rendered paused: silence, which must not be played again

  // The listener heard 2.5 requests; the rest is kept.
  const uint64_t heard = 5 * kRequest / 2;
  KeptFrames kept = written.Unheard(heard, course);
  ASSERT_EQ(kept.frames(), 4 * kRequest - heard);

  library.BASS_ChannelPlay(music, false);
  ASSERT_TRUE(library.goes_on_from(kept.changes));
  std::vector<int16_t> heard_song(song.begin(), song.begin() + static_cast<std::ptrdiff_t>(heard * 2));
  heard_song.insert(heard_song.end(), kept.stereo.begin(), kept.stereo.end());
  for (int i = 0; i < 6; ++i) {
    library.render(block.data(), kRequest);
    heard_song.insert(heard_song.end(), block.begin(), block.end());
  }
  heard_song.resize(song.size());
  EXPECT_TRUE(heard_song == song);
}

}  // namespace
