// A magazine made on Windows, where "MAG\ASCII" and "Mag\Ascii" are one
// folder, may arrive spelt either way; on a file system that tells them apart
// it must read exactly as the magazine spelt as the reader names them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/music_library.h"
#include "tests/support/layout_points.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"
#include "tests/support/tiny_module.h"

namespace {

using testing_support::TempFolder;
using testing_support::TestProgram;

// How a magazine spells the reader's fixed names.
struct Spelling {
  std::string page, mag, ascii, hires, music;
};

// The same content under either spelling: the information page and one
// category of each section. Names inside categories are the magazine's own.
void Lay(const TempFolder& folder, const Spelling& s) {
  folder.write_png(s.page, testing_support::PositionPicture(640, 500));
  folder.write_png(s.mag + "/" + s.ascii + "/Letters/letter.png", testing_support::PositionPicture(600, 900));
  folder.write_png(s.mag + "/" + s.hires + "/Photos/Lake.PNG", testing_support::PositionPicture(300, 200));
  const std::vector<std::byte> tune = quorvel_test::TinyModule::Build();
  folder.write(s.mag + "/" + s.music + "/Chip/tune.mod",
               std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(tune.data()),
                                    reinterpret_cast<const uint8_t*>(tune.data()) + tune.size()));
}

// Button and first-row places of the window, from the layout table: the
// middles of the top menu's buttons, and points on the first row of the
// category menu and of the entry list.
constexpr int kButtonY = testing_support::MiddleY("Image2");
constexpr int kAsciiX = testing_support::MiddleX("Image2"), kMusicX = testing_support::MiddleX("Image3"),
              kHiresX = testing_support::MiddleX("Image4"), kInformationX = testing_support::MiddleX("Image5");
constexpr int kFirstCategoryX = layout::Control("Image23").left + 2, kFirstCategoryY = layout::Control("Image23").top + 2;
constexpr int kFirstEntryX = layout::Control("Label2").left + 1, kFirstEntryY = layout::Control("Label2").top + 6;

// What the reader shows at each step of a walk through every section.
struct Walk {
  std::vector<platform::Bitmap> frames;
  std::vector<std::string> messages;
  int32_t playlist_count = 0;
  std::string title;
  uint32_t music_state = 0;
};

Walk WalkThrough(const Spelling& spelling) {
  TempFolder folder;
  Lay(folder, spelling);
  TestProgram p(folder.path());
  Walk walk;
  if (!p.start()) return walk;
  walk.frames.push_back(p.frame());
  for (int section_x : {kAsciiX, kHiresX, kMusicX}) {
    p.mouse_move(section_x, kButtonY);
    p.click(section_x, kButtonY);
    p.click(kFirstCategoryX, kFirstCategoryY);
    walk.frames.push_back(p.frame());
    p.click(kFirstEntryX, kFirstEntryY);
    walk.frames.push_back(p.frame());
  }
  walk.playlist_count = p.form().PlaylistCount;
  walk.title = p.form().Label3->Caption();
  walk.music_state = p.program().Bass().BASS_ChannelIsActive(p.form().CurrentMusic);
  p.mouse_move(kInformationX, kButtonY);
  p.click(kInformationX, kButtonY);
  walk.frames.push_back(p.frame());
  for (const auto& m : p.messages()) walk.messages.push_back(m.text);
  return walk;
}

TEST(LetterCaseMagazine, AMagazineSpeltOnWindowsReadsAsTheExactOne) {
  const Walk exact = WalkThrough({"quorvel.png", "MAG", "ASCII", "HIRES", "MUSIC"});
  // The walk must see the magazine for the comparison to mean anything.
  ASSERT_EQ(exact.frames.size(), 8u);
  EXPECT_TRUE(exact.messages.empty());
  EXPECT_EQ(exact.playlist_count, 1);
  EXPECT_EQ(exact.title, std::string("Chip - ") + quorvel_test::TinyModule::kTitle);
  EXPECT_EQ(exact.music_state, platform::kMusicPlaying);
  for (size_t opened : {2u, 4u, 6u}) {
    EXPECT_FALSE(exact.frames[opened].pixels == exact.frames[opened - 1].pixels) << "entry of step " << opened;
  }

  const Spelling spellings[] = {
      {"Quorvel.PNG", "Mag", "Ascii", "Hires", "Music"},
      {"QUORVEL.png", "mag", "ascii", "hIRES", "music"},
  };
  for (const Spelling& s : spellings) {
    SCOPED_TRACE(s.page + " " + s.mag + "/" + s.ascii);
    const Walk walk = WalkThrough(s);
    ASSERT_EQ(walk.frames.size(), exact.frames.size());
    for (size_t i = 0; i < walk.frames.size(); ++i) {
      EXPECT_TRUE(walk.frames[i].pixels == exact.frames[i].pixels) << "step " << i;
    }
    EXPECT_EQ(walk.messages, exact.messages);
    EXPECT_EQ(walk.playlist_count, exact.playlist_count);
    EXPECT_EQ(walk.title, exact.title);
    EXPECT_EQ(walk.music_state, exact.music_state);
  }
}

}  // namespace
