// The reader on a magazine made to hurt it: damaged pictures and modules of
// every kind, lying headers, FIFOs, link loops, unreadable files, odd names,
// crowds of files and categories, a 200 MB non-module, missing folders. Every
// entry is opened and every picture and track stepped through; each gives
// the message its case calls for (or none), the reader answers afterwards,
// and the magazine is exactly as it was. All of it twice: from the folder,
// and from a zip archive of it, where links and FIFOs are members that are
// not plain files and permissions do not keep the reader out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/music_library.h"
#include "platform/files/magazine_opening.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/hostile_magazine.h"
#include "tests/support/layout_points.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"
#include "tests/support/tiny_module.h"
#include "tests/support/zip_writer.h"

namespace {

using browser_testing::kKeyDown;
using browser_testing::kLinePitch;
using browser_testing::kListLeft;
using browser_testing::kListTop;
using testing_support::Hostility;
using testing_support::HostileFile;
using testing_support::TestProgram;

// The top menu's buttons lie side by side on one row.
constexpr int kButtonY = testing_support::MiddleY("Image2");
constexpr int kAsciiX = testing_support::MiddleX("Image2"), kMusicX = testing_support::MiddleX("Image3"),
              kHiresX = testing_support::MiddleX("Image4"), kInformationX = testing_support::MiddleX("Image5");
constexpr int kVisibleLines = kListShownLines;

// As the error box shows a message: a full stop added after a last
// character that sorts after it.
std::string Boxed(std::string text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

bool RunningAsRoot() { return geteuid() == 0; }

enum class MagazineKind { Folder, Zip };

// A reader on the magazine in `folder`, or on the zip archive `zip`.
std::unique_ptr<TestProgram> ReaderOn(MagazineKind kind, const std::string& folder, const std::string& zip) {
  if (kind == MagazineKind::Folder) return std::make_unique<TestProgram>(folder);
  std::string error;
  std::shared_ptr<const platform::MagazineSource> magazine = platform::OpenMagazine(zip, error);
  if (!magazine) throw std::runtime_error(error);
  return std::make_unique<TestProgram>(std::move(magazine), TestProgram::Setup{});
}

class HostileMagazine : public ::testing::TestWithParam<MagazineKind> {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing_support::TempFolder;
    files_ = new std::vector<HostileFile>(testing_support::WriteHostileMagazine(folder_->path()));
    zip_folder_ = new testing_support::TempFolder;
    zip_folder_->write("hostile.zip", testing_support::ZipOfFolder(folder_->path()));
    before_ = new std::vector<std::string>(testing_support::SnapshotOf(folder_->path()));
    zip_before_ = new std::vector<std::string>(testing_support::SnapshotOf(zip_folder_->path()));
  }
  static void TearDownTestSuite() {
    delete zip_before_;
    delete before_;
    delete zip_folder_;
    delete files_;
    delete folder_;
  }
  // Whatever a test did, the magazine and the archive are as they were written.
  void TearDown() override {
    EXPECT_EQ(testing_support::SnapshotOf(folder_->path()), *before_);
    EXPECT_EQ(testing_support::SnapshotOf(zip_folder_->path()), *zip_before_);
  }

  static std::string ZipPath() { return zip_folder_->path() + "hostile.zip"; }
  // The magazine's folder as the reader names it: the archive's path with a
  // separator when read from the archive.
  std::string path() const { return GetParam() == MagazineKind::Folder ? folder_->path() : ZipPath() + "/"; }
  // Whether a file without read permission stays closed: never in an
  // archive, and never to root.
  bool PermissionsApply() const { return GetParam() == MagazineKind::Folder && !RunningAsRoot(); }
  // A name as the reader shows it. An archive that does not mark its names
  // as UTF-8 holds code page 437, as the zip format defines: the bytes of
  // the odd names that are not UTF-8 become these characters.
  std::string Shown(const std::string& name) const {
    if (GetParam() == MagazineKind::Folder) return name;
    std::string shown;
    for (char c : name) {
      switch (static_cast<unsigned char>(c)) {
        case 0xe9: shown += "\u0398"; break;
        case 0xfc: shown += "\u207f"; break;
        case 0xfe: shown += "\u25a0"; break;
        case 0xff: shown += "\u00a0"; break;
        default:
          if (static_cast<unsigned char>(c) >= 0x80) ADD_FAILURE() << "no code page 437 character known for " << name;
          shown += c;
      }
    }
    return shown;
  }
  std::string FileOf(const HostileFile& f) const {
    return path() + "MAG/" + f.section + "/" + f.category + "/" + f.name;
  }
  std::vector<HostileFile> FilesOf(const std::string& section, const std::string& category) const {
    std::vector<HostileFile> out;
    for (const HostileFile& f : *files_) {
      if (f.section == section && Shown(f.category) == category) out.push_back(f);
    }
    return out;
  }
  Hostility HostilityOf(const std::string& section, const std::string& category, const std::string& name) const {
    for (const HostileFile& f : *files_) {
      if (f.section == section && Shown(f.category) == category && Shown(f.name) == name) return f.hostility;
    }
    ADD_FAILURE() << "an entry the magazine does not hold: " << name;
    return Hostility::Good;
  }

  void Start() {
    p_ = ReaderOn(GetParam(), folder_->path(), ZipPath());
    ASSERT_TRUE(p_->start());
    ASSERT_TRUE(p_->messages().empty()) << p_->messages()[0].text;
  }
  void ChooseSection(int x) {
    p_->mouse_move(x, kButtonY);
    p_->click(x, kButtonY);
  }
  void ChooseCategory(const std::string& name) {
    const std::vector<std::string> categories = p_->form().DirectoryListBox1->Subfolders();
    const auto it = std::find(categories.begin(), categories.end(), name);
    ASSERT_NE(it, categories.end()) << name;
    // A press on the category's row, given to the menu itself: rows of a
    // long menu lie below the window's bottom edge, out of the pointer's reach.
    const int row = static_cast<int>(it - categories.begin());
    p_->form().Image23MouseDown(platform::MouseButton::Left, 2, 32 * row);
    ASSERT_EQ(p_->form().DirectoryListBox2->CurrentName(), name);
  }
  // Clicks the entry on the list's first page of lines.
  void OpenEntry(const std::string& name) {
    const std::vector<std::string>& items = p_->form().FileListBox1->Items();
    const auto line = static_cast<int>(std::find(items.begin(), items.end(), name) - items.begin());
    ASSERT_LT(line, kVisibleLines) << name;
    p_->click(kListLeft + 1, kListTop + line * kLinePitch + kLinePitch / 2);
  }
  // The texts of the message boxes shown since the `seen` first ones.
  std::vector<std::string> NewMessages(std::size_t& seen) {
    std::vector<std::string> texts;
    for (std::size_t i = seen; i < p_->messages().size(); ++i) texts.push_back(p_->messages()[i].text);
    seen = p_->messages().size();
    return texts;
  }
  // What opening a picture or page of each kind shows.
  std::vector<std::string> Expected(Hostility hostility, const std::string& file) const {
    switch (hostility) {
      case Hostility::Good:
      case Hostility::Partial:
        return {};
      case Hostility::HugeHeader:
        return {Boxed("Picture too large (100000 x 100000)")};
      case Hostility::NotAFile:
        return {Boxed("Cannot open file " + file)};
      case Hostility::Unreadable:
        // Permission bits do not stop root, which reads the picture.
        if (!PermissionsApply()) return {};
        return {Boxed("Cannot open file " + file)};
      case Hostility::NoExtension:
        return {Boxed("Unknown picture file extension (.)")};
      case Hostility::Damaged:
      case Hostility::TooLarge:
        break;
    }
    return {"<the decoder's message>"};
  }
  // Checks one opened picture's messages against its kind.
  void CheckMessages(const std::vector<std::string>& shown, Hostility hostility, const std::string& file) const {
    const std::vector<std::string> expected = Expected(hostility, file);
    if (hostility != Hostility::Damaged) {
      EXPECT_EQ(shown, expected) << file;
      return;
    }
    // A damaged file: the decoder's own message, one box, never the
    // loader's "cannot open".
    ASSERT_EQ(shown.size(), 1u) << file;
    EXPECT_GT(shown[0].size(), 1u) << file;
    EXPECT_EQ(shown[0].find("Cannot open"), std::string::npos) << file << ": " << shown[0];
  }

  // Steps with Down through every picture of a HIRES category, from its good
  // first picture round to it again.
  void StepThroughPictures(const std::string& category) {
    ChooseSection(kHiresX);
    ChooseCategory(category);
    std::size_t seen = p_->messages().size();
    OpenEntry("!good.png");
    EXPECT_EQ(NewMessages(seen), std::vector<std::string>{});
    ASSERT_TRUE(p_->form().Image8->Visible());
    const std::vector<std::string> items = p_->form().FileListBox1->Items();
    EXPECT_EQ(items.size(), FilesOf("HIRES", category).size());
    for (std::size_t step = 0; step < items.size(); ++step) {
      p_->key_down(kKeyDown);
      p_->key_up(kKeyDown);
      const std::string& name = items[static_cast<std::size_t>(p_->form().EntryList.SelectedEntry())];
      const std::string file = path() + "MAG/HIRES/" + category + "/" + name;
      CheckMessages(NewMessages(seen), HostilityOf("HIRES", category, name), file);
      EXPECT_TRUE(p_->form().Image8->Visible()) << name;  // the last good picture stays
    }
    EXPECT_EQ(items[static_cast<std::size_t>(p_->form().EntryList.SelectedEntry())], "!good.png");
  }

  // The reader still does what it is asked: a good picture opens.
  void CheckStillAnswers() {
    std::size_t seen = p_->messages().size();
    ChooseSection(kHiresX);
    ChooseCategory("damaged");
    OpenEntry("!good.png");
    EXPECT_EQ(NewMessages(seen), std::vector<std::string>{});
    EXPECT_TRUE(p_->form().Image8->Visible());
    EXPECT_EQ(p_->form().Image8->Picture().width, 64);
  }

  static testing_support::TempFolder* folder_;
  static std::vector<HostileFile>* files_;
  static std::vector<std::string>* before_;
  static testing_support::TempFolder* zip_folder_;
  static std::vector<std::string>* zip_before_;
  std::unique_ptr<TestProgram> p_;
};

testing_support::TempFolder* HostileMagazine::folder_ = nullptr;
std::vector<HostileFile>* HostileMagazine::files_ = nullptr;
std::vector<std::string>* HostileMagazine::before_ = nullptr;
testing_support::TempFolder* HostileMagazine::zip_folder_ = nullptr;
std::vector<std::string>* HostileMagazine::zip_before_ = nullptr;

INSTANTIATE_TEST_SUITE_P(FolderAndZip, HostileMagazine, ::testing::Values(MagazineKind::Folder, MagazineKind::Zip),
                         [](const auto& info) { return info.param == MagazineKind::Folder ? "Folder" : "Zip"; });

TEST_P(HostileMagazine, EveryDamagedPictureAndOddNameGivesItsOwnMessage) {
  Start();
  StepThroughPictures("damaged");
  StepThroughPictures(Shown("names & \xff\xfe bytes"));
  // The 255-byte category name makes the menu 255 cells wide; only what the
  // window can show of it is drawn.
  EXPECT_EQ(p_->form().Image23->Width(), 16 * 255);
  EXPECT_EQ(p_->form().Image23->Picture().width, 1024 - 192);
  // Folders are categories, never entries, whatever their names. In an
  // archive the folder link is a member that is no folder.
  std::vector<std::string> odd = {"folder.jpg", "   ", std::string(255, 'c')};
  if (GetParam() == MagazineKind::Folder) odd.push_back("loop");
  std::size_t seen = p_->messages().size();
  for (const std::string& category : odd) {
    ChooseCategory(category);
    EXPECT_EQ(p_->form().FileListBox1->Count(), 0) << category;
  }
  EXPECT_EQ(NewMessages(seen), std::vector<std::string>{});
  CheckStillAnswers();
}

TEST_P(HostileMagazine, TwoHundredCategoriesOpenWithEveryPage) {
  Start();
  ChooseSection(kAsciiX);
  const std::vector<std::string> categories = p_->form().DirectoryListBox1->Subfolders();
  ASSERT_EQ(categories.size(), static_cast<std::size_t>(testing_support::kManyCategories));
  // The menu is as tall as its 200 lines, but only what the window can show
  // of it is drawn.
  EXPECT_EQ(p_->form().Image23->Height(), 32 * testing_support::kManyCategories);
  EXPECT_EQ(p_->form().Image23->Picture().height, 768 - 192);
  std::size_t seen = p_->messages().size();
  for (const std::string& category : categories) {
    ChooseCategory(category);
    const std::vector<std::string> items = p_->form().FileListBox1->Items();
    ASSERT_EQ(items.size(), FilesOf("ASCII", category).size()) << category;
    for (const std::string& name : items) {
      OpenEntry(name);
      const std::string file = path() + "MAG/ASCII/" + category + "/" + name;
      CheckMessages(NewMessages(seen), HostilityOf("ASCII", category, name), file);
    }
  }
  EXPECT_TRUE(p_->form().Image19->Visible());
  CheckStillAnswers();
}

// Stepping through 5,000 pictures keeps one picture alive at a time: each
// one replaced is released at once.
TEST_P(HostileMagazine, FiveThousandPicturesStepThroughAndEachReplacedOneIsReleased) {
  Start();
  ChooseSection(kHiresX);
  ChooseCategory(testing_support::kCrowdedCategory);
  ASSERT_EQ(p_->form().FileListBox1->Count(), testing_support::kCrowdedCount);
  OpenEntry("0000.png");
  std::weak_ptr<const platform::Bitmap> shown = p_->form().Image8->SharedPicture();
  for (int step = 1; step <= testing_support::kCrowdedCount; ++step) {
    p_->key_down(kKeyDown);
    p_->key_up(kKeyDown);
    ASSERT_EQ(p_->form().EntryList.SelectedEntry(), step % testing_support::kCrowdedCount);
    ASSERT_TRUE(shown.expired()) << "the picture before step " << step << " is still held";
    shown = p_->form().Image8->SharedPicture();
  }
  EXPECT_TRUE(p_->messages().empty());
}

// The jukebox plays every module of MUSIC in turn: each that does not load
// is passed over without a word (its reason kept by the music library), and
// the one that loads plays.
TEST_P(HostileMagazine, TheJukeboxPassesOverEveryModuleThatDoesNotLoad) {
  Start();
  TForm1& form = p_->form();
  platform::MusicLibrary& bass = p_->program().Bass();
  const std::vector<HostileFile> music = FilesOf("MUSIC", "hostile");
  ASSERT_EQ(form.PlaylistCount, static_cast<int32_t>(music.size()));
  for (int32_t n = 0; n < form.PlaylistCount; ++n) {
    form.Image14Click();  // next, from the start-up track round to it again
    const std::string& file = form.Playlist[static_cast<std::size_t>(form.PlaylistIndex)].FilePath;
    const std::string name = std::filesystem::path(file).filename().string();
    const Hostility hostility = HostilityOf("MUSIC", "hostile", name);
    const bool loads = hostility == Hostility::Good || (hostility == Hostility::Unreadable && !PermissionsApply());
    if (loads) {
      EXPECT_NE(form.CurrentMusic, 0u) << name;
      EXPECT_EQ(bass.BASS_ChannelIsActive(form.CurrentMusic), platform::kMusicPlaying) << name;
      continue;
    }
    EXPECT_EQ(form.CurrentMusic, 0u) << name;
    EXPECT_EQ(form.Clock.TrackDurationMs(), 0u) << name;  // the next tick moves on
    std::string reason = "Not a module";
    if (name == "empty.mod") reason = "Empty module file";
    if (hostility == Hostility::NotAFile || hostility == Hostility::Unreadable) reason = "Cannot open file";
    if (hostility == Hostility::TooLarge) reason = "Module too large (over 64 MiB)";
    EXPECT_EQ(bass.LastLoadError(), reason) << name;
  }
  // Opening each of them from the entry list does the same, in silence.
  ChooseSection(kMusicX);
  ChooseCategory("hostile");
  for (int line = 0; line < kVisibleLines; ++line) {
    const std::string name = form.FileListBox1->Items()[static_cast<std::size_t>(line)];
    OpenEntry(name);
    EXPECT_EQ(form.CurrentMusic != 0, HostilityOf("MUSIC", "hostile", name) == Hostility::Good ||
                                          (!PermissionsApply() && name == "unreadable.mod"))
        << name;
  }
  // The clock runs the jukebox on past them to the module that plays.
  p_->advance_ms(5000);
  EXPECT_TRUE(p_->messages().empty());
  CheckStillAnswers();
}

// A magazine with parts missing: the reader says what the missing part calls
// for, and nothing more, and still answers.
TEST(HostileMagazineParts, AMissingFolderOrInformationPage) {
  const struct {
    const char* removed;
    const char* message;  // at start-up and again from INFORMATION; %s: the magazine's folder
    int32_t playlist;
  } cases[] = {
      {"quorvel.png", "Cannot open file %squorvel.png.", 0},  // start-up ends at the information page
      {"MAG", nullptr, 0},
      {"MAG/MUSIC", nullptr, 0},
      {"MAG/HIRES", nullptr, 1},
  };
  for (const auto& c : cases) for (MagazineKind kind : {MagazineKind::Folder, MagazineKind::Zip}) {
    SCOPED_TRACE(std::string(c.removed) + (kind == MagazineKind::Zip ? " in a zip" : ""));
    testing_support::TempFolder folder;
    folder.write_png("quorvel.png", testing_support::PositionPicture(640, 600));
    folder.write_png("MAG/HIRES/a/p.png", testing_support::PositionPicture(30, 20));
    const std::vector<std::byte> module = quorvel_test::TinyModule::Build();
    folder.write("MAG/MUSIC/a/m.mod", std::string(reinterpret_cast<const char*>(module.data()), module.size()));
    std::filesystem::remove_all(folder.path() + c.removed);
    testing_support::TempFolder zip_folder;
    const std::string zip = zip_folder.write("m.zip", testing_support::ZipOfFolder(folder.path()));
    const std::vector<std::string> before = testing_support::SnapshotOf(folder.path());

    const std::unique_ptr<TestProgram> reader = ReaderOn(kind, folder.path(), zip);
    TestProgram& p = *reader;
    ASSERT_TRUE(p.start());
    std::vector<std::string> expected;
    if (c.message != nullptr) {
      std::string m = c.message;
      expected.push_back(m.replace(m.find("%s"), 2, kind == MagazineKind::Zip ? zip + "/" : folder.path()));
    }
    const auto shown = [&p] {
      std::vector<std::string> texts;
      for (const auto& m : p.messages()) texts.push_back(m.text);
      return texts;
    };
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(p.form().PlaylistCount, c.playlist);
    // Every section and the jukebox's buttons answer; only the information
    // page, when missing, says so again.
    for (int x : {kAsciiX, kMusicX, kHiresX, kInformationX}) {
      p.mouse_move(x, kButtonY);
      p.click(x, kButtonY);
    }
    p.form().Image14Click();
    p.form().Image10Click();
    p.advance_ms(1000);
    if (c.message != nullptr) expected.push_back(expected.back());
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(testing_support::SnapshotOf(folder.path()), before);
  }
}

// A thousand track starts hold one music at a time: each replaced music is
// released, so a jukebox running for days stays the size it started.
TEST(LongSession, AThousandTrackStartsReleaseEachReplacedMusic) {
  testing_support::TempFolder folder;
  folder.write_png("quorvel.png", testing_support::PositionPicture(640, 600));
  const std::vector<std::byte> module = quorvel_test::TinyModule::Build();
  for (const char* name : {"MAG/MUSIC/a/one.mod", "MAG/MUSIC/a/two.mod"}) {
    folder.write(name, std::string(reinterpret_cast<const char*>(module.data()), module.size()));
  }
  TestProgram p(folder.path());
  ASSERT_TRUE(p.start());
  platform::MusicLibrary& bass = p.program().Bass();
  for (int start = 0; start < 1000; ++start) {
    const uint32_t replaced = p.form().CurrentMusic;
    p.form().Image14Click();
    ASSERT_NE(p.form().CurrentMusic, 0u);
    ASSERT_EQ(bass.BASS_ChannelIsActive(p.form().CurrentMusic), platform::kMusicPlaying);
    ASSERT_EQ(bass.BASS_MusicGetName(replaced), nullptr) << "track start " << start << " kept the music it replaced";
  }
}

}  // namespace

namespace {

// What only an archive can hold, opened in the reader: each member gives the
// message an unreadable or too large file gives, the names that would lead
// outside are never listed, and the archive stays as it was.
TEST(HostileZip, MembersOnlyAnArchiveCanHoldAreRefusedWithTheirMessage) {
  testing_support::TempFolder folder;
  const std::vector<uint8_t> png = testing_support::ReadFile(
      folder.write_png("p.png", testing_support::PositionPicture(40, 30)));
  const std::string picture(png.begin(), png.end());
  const std::vector<std::byte> module = quorvel_test::TinyModule::Build();
  const std::string tune(reinterpret_cast<const char*>(module.data()), module.size());
  testing_support::ZipWriter zip;
  zip.Add({.name = "quorvel.png", .data = picture});
  const struct {
    const char* name;
    testing_support::ZipMember member;
    const char* message;  // %s: the member's path; nullptr: it opens
  } pictures[] = {
      {"a good.png", {.data = picture}, nullptr},
      {"b 4gb.png", {.data = picture, .claimed_size = 0xfffffffe}, "Picture file too large (over 128 MiB): %s."},
      {"c bomb.png", {.data = std::string(10 << 20, '\0'), .claimed_size = 1000}, "Cannot open file %s."},
      {"d ratio.png", {.data = picture, .claimed_size = 100 << 20}, "Cannot open file %s."},
      {"e encrypted.png", {.data = picture, .deflate = false, .encrypted = true}, "Cannot open file %s."},
      {"f checksum.png", {.data = picture, .claimed_crc = 7}, "Cannot open file %s."},
  };
  for (const auto& p : pictures) {
    testing_support::ZipMember member = p.member;
    member.name = std::string("MAG/HIRES/zip/") + p.name;
    zip.Add(member);
  }
  zip.Add({.name = "MAG/HIRES/zip/../../../escape.png", .data = picture});
  zip.Add({.name = "/MAG/HIRES/zip/absolute.png", .data = picture});
  zip.Add({.name = "MAG/MUSIC/zip/4gb.mod", .data = tune, .claimed_size = 0xfffffffe});
  zip.Add({.name = "MAG/MUSIC/zip/good.mod", .data = tune});
  const std::string path = folder.write("m.zip", zip.Finish());
  const std::vector<std::string> before = testing_support::SnapshotOf(folder.path());

  const std::unique_ptr<TestProgram> reader = ReaderOn(MagazineKind::Zip, "", path);
  TestProgram& p = *reader;
  ASSERT_TRUE(p.start());
  EXPECT_TRUE(p.messages().empty());
  // The module claiming 4 GB is passed over in silence, and the good one plays.
  ASSERT_EQ(p.form().PlaylistCount, 2);
  EXPECT_EQ(p.form().CurrentMusic, 0u);
  EXPECT_EQ(p.program().Bass().LastLoadError(), "Module too large (over 64 MiB)");
  p.advance_ms(1000);
  EXPECT_NE(p.form().CurrentMusic, 0u);

  p.mouse_move(kHiresX, kButtonY);
  p.click(kHiresX, kButtonY);
  p.form().Image23MouseDown(platform::MouseButton::Left, 2, 0);
  std::vector<std::string> listed = p.form().FileListBox1->Items();
  std::vector<std::string> expected_list;
  for (const auto& c : pictures) expected_list.push_back(c.name);
  ASSERT_EQ(listed, expected_list);
  for (size_t line = 0; line < listed.size(); ++line) {
    const size_t seen = p.messages().size();
    p.click(kListLeft + 1, kListTop + static_cast<int>(line) * kLinePitch + kLinePitch / 2);
    std::vector<std::string> shown;
    for (size_t k = seen; k < p.messages().size(); ++k) shown.push_back(p.messages()[k].text);
    std::vector<std::string> expected;
    if (pictures[line].message != nullptr) {
      std::string m = pictures[line].message;
      expected.push_back(m.replace(m.find("%s"), 2, path + "/MAG/HIRES/zip/" + listed[line]));
    }
    EXPECT_EQ(shown, expected) << listed[line];
  }
  EXPECT_EQ(p.form().Image8->Picture().width, 40);  // the good picture stays
  EXPECT_EQ(testing_support::SnapshotOf(folder.path()), before);
}

}  // namespace
