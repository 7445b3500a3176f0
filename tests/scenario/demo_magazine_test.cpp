// The demo magazine that the build lays out must be one the reader accepts in
// full: every picture decodes with the reader's own decoders, every module
// loads in its own music library, and the reader starts on it without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/audio/music_library.h"
#include "platform/ui/picture_loader.h"
#include "tests/support/demo_magazine.h"
#include "tests/support/test_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DemoFolder;

std::vector<fs::path> EntriesOf(const std::string& section) {
  std::vector<fs::path> files;
  for (const auto& category : fs::directory_iterator(DemoFolder() + "MAG/" + section)) {
    if (!category.is_directory()) continue;
    for (const auto& entry : fs::directory_iterator(category.path())) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  return files;
}

TEST(DemoMagazine, EveryPictureDecodesWithTheReadersDecoders) {
  if (DemoFolder().empty()) GTEST_SKIP() << "the demo magazine has not been generated";
  int pictures = 0;
  std::vector<fs::path> files = EntriesOf("HIRES");
  for (const fs::path& page : EntriesOf("ASCII")) files.push_back(page);
  files.push_back(DemoFolder() + "quorvel.png");
  for (const fs::path& file : files) {
    std::string ext = file.extension().string();
    if (ext == ".txt") continue;  // the ASCII section's one entry that is not a page
    platform::Bitmap b = ui::LoadPictureFile(file.string());
    EXPECT_GT(b.width, 0) << file;
    EXPECT_GT(b.height, 0) << file;
    ++pictures;
  }
  EXPECT_GE(pictures, 8 + 6 + 1);
}

TEST(DemoMagazine, EveryModuleLoadsInTheReadersMusicLibrary) {
  if (DemoFolder().empty()) GTEST_SKIP() << "the demo magazine has not been generated";
  platform::HeadlessBackend backend;
  platform::MusicLibrary bass(backend);
  ASSERT_NE(bass.BASS_Init(1, 44100, 0, nullptr, nullptr), 0);
  std::vector<fs::path> modules = EntriesOf("MUSIC");
  ASSERT_GE(modules.size(), 5u);
  std::set<std::string> titles;
  for (const fs::path& file : modules) {
    uint32_t music = bass.BASS_MusicLoad(false, file.c_str(), 0, 0, 0x18200, 0);
    ASSERT_NE(music, 0u) << file;
    double seconds = bass.BASS_ChannelBytes2Seconds(music, bass.BASS_MusicGetLength(music, true));
    EXPECT_GE(seconds, 30.0) << file;
    EXPECT_LE(seconds, 120.0) << file;
    const char* name = bass.BASS_MusicGetName(music);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(titles.insert(name).second) << "a second module titled " << name;
  }
}

TEST(DemoMagazine, TheReaderStartsOnItAndPlaysTheFirstModule) {
  if (DemoFolder().empty()) GTEST_SKIP() << "the demo magazine has not been generated";
  testing_support::TestProgram p(DemoFolder());
  ASSERT_TRUE(p.start());
  EXPECT_TRUE(p.messages().empty());
  EXPECT_GE(p.form().PlaylistCount, 5);
  EXPECT_NE(p.form().CurrentMusic, 0u);
  EXPECT_EQ(p.program().Bass().BASS_ChannelIsActive(p.form().CurrentMusic), 1u);
  EXPECT_GT(p.form().Image19->Height(), 473);  // the information page is taller than the viewer
  EXPECT_FALSE(p.form().Label3->Caption().empty());
}

}  // namespace
