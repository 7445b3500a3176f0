// A folder whose reading fails part-way (a disk error, a share that drops)
// must not stop the step that lists it: the playlist is built and the music
// starts, a section shows the categories read, a category shows the files
// read, and only then is the user told which folder was not read whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/audio/music_library.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/tiny_module.h"

namespace browser_testing {
namespace {

using testing_support::TestProgram;
using Names = std::vector<std::string>;

// Gives its entries, then fails as a disk read would.
class FailingFolder : public listing::FolderReader {
 public:
  explicit FailingFolder(std::vector<listing::FolderEntry> entries) : entries_(std::move(entries)) {}
  bool Next(listing::FolderEntry& entry, std::error_code& error) override {
    if (next_ < entries_.size()) {
      entry = entries_[next_++];
      return true;
    }
    error = std::make_error_code(std::errc::io_error);
    return false;
  }

 private:
  std::vector<listing::FolderEntry> entries_;
  std::size_t next_ = 0;
};

// The disk, except that `folder` gives `read` and then fails.
TestProgram::Setup FailingPartWay(const std::string& folder, std::vector<listing::FolderEntry> read) {
  TestProgram::Setup setup;
  setup.open_folder = [folder, read](const std::string& path) -> std::unique_ptr<listing::FolderReader> {
    if (path == folder) return std::make_unique<FailingFolder>(read);
    return listing::OpenDiskFolder(path);
  };
  return setup;
}

std::string TinyModuleBytes() {
  const std::vector<std::byte> bytes = quorvel_test::TinyModule::Build();
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string CutShort(const std::string& folder) { return "Cannot read the whole folder " + folder + "."; }

TEST(CutShortFolder, StartUpBuildsThePlaylistFromWhatWasReadAndStillStartsTheMusic) {
  Magazine magazine;
  magazine.add(Section::Music, "Alpha", {"a.mod"}, TinyModuleBytes());
  magazine.add(Section::Music, "Beta", {"b.mod"});
  magazine.add(Section::Music, "Gamma", {"c.mod", "d.mod"});
  const std::string music = magazine.path() + "MAG/MUSIC";
  const std::string gamma = music + "/Gamma";
  struct Case {
    const char* what;
    std::string failing;
    std::vector<listing::FolderEntry> read;
    Names playlist;
  };
  for (const Case& c : {Case{"the music folder", music, {{"Beta", true}, {"Alpha", true}}, {"a.mod", "b.mod"}},
                        Case{"a category", gamma, {{"d.mod", false}}, {"a.mod", "b.mod", "d.mod"}}}) {
    SCOPED_TRACE(c.what);
    Reader r(magazine, FailingPartWay(c.failing, c.read));
    TForm1& f = r.form();
    Names files;
    for (const TMusicItem& item : f.Playlist) files.push_back(item.FilePath.substr(item.FilePath.rfind('/') + 1));
    EXPECT_EQ(files, c.playlist);
    EXPECT_EQ(f.PlaylistCount, static_cast<int32_t>(c.playlist.size()));
    EXPECT_EQ(f.PlaylistIndex, 0);
    // The audio was opened and the first item started after the short reading.
    EXPECT_EQ(r.p().backend().audio_outputs_opened(), 1);
    EXPECT_NE(f.CurrentMusic, 0u);
    EXPECT_EQ(f.Label3->Caption(), std::string("Alpha - ") + quorvel_test::TinyModule::kTitle);
    EXPECT_EQ(r.errors(), Names{CutShort(c.failing)});
  }
}

TEST(CutShortFolder, ASectionShowsTheCategoriesReadAndAPressPicksOneOfThem) {
  Magazine magazine;
  magazine.add(Section::Music, "Tunes", {"a.mod"});
  magazine.add(Section::Ascii, "Apples", {"a.png"});
  magazine.add(Section::Ascii, "Pears", {"p.png", "q.png"});
  const std::string ascii = magazine.path() + "MAG/ASCII";
  Reader r(magazine, FailingPartWay(ascii, {{"Pears", true}}));
  TForm1& f = r.form();
  r.choose_section(Section::Music);
  r.choose_section(Section::Ascii);
  EXPECT_EQ(f.CurrentSection, SectionNumber(Section::Ascii));
  EXPECT_TRUE(f.Image23->Visible());
  EXPECT_EQ(f.DirectoryListBox1->Subfolders(), Names{"Pears"});
  EXPECT_EQ(r.errors(), Names{CutShort(ascii)});
  // The first row of the menu drawn is the first category listed.
  r.choose_category(0);
  EXPECT_EQ(f.FileListBox1->Items(), (Names{"p.png", "q.png"}));
  EXPECT_EQ(f.Label2->Caption(), "p.png\r\nq.png");
}

TEST(CutShortFolder, ACategoryShowsTheFilesReadAndAPressOpensTheOneShown) {
  Magazine magazine;
  magazine.add(Section::Music, "Tunes", {"a.mod", "b.mod", "c.mod"}, TinyModuleBytes());
  const std::string tunes = magazine.path() + "MAG/MUSIC/Tunes";
  Reader r(magazine, FailingPartWay(tunes, {{"c.mod", false}, {"a.mod", false}}));
  TForm1& f = r.form();
  ASSERT_EQ(r.errors(), Names{CutShort(tunes)});
  r.choose_section(Section::Music);
  r.choose_category(0);
  EXPECT_EQ(f.FileListBox1->Items(), (Names{"a.mod", "c.mod"}));
  EXPECT_EQ(f.Label2->Caption(), "a.mod\r\nc.mod");
  EXPECT_EQ(r.errors(), (Names{CutShort(tunes), CutShort(tunes)}));
  // The second line shown is the second file listed: that one plays.
  r.open_line(1);
  EXPECT_EQ(f.PlaylistIndex, 1);
}

}  // namespace
}  // namespace browser_testing
