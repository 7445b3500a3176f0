// The demo magazine read from a zip archive shows, frame for frame, what it
// shows from its folder: the same menus, lists, pages, pictures and music,
// and not a word more.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/magazine_opening.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/demo_magazine.h"
#include "tests/support/hostile_magazine.h"
#include "tests/support/layout_points.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"
#include "tests/support/zip_writer.h"

namespace {

using browser_testing::kKeyDown;
using browser_testing::kLinePitch;
using browser_testing::kListLeft;
using browser_testing::kListTop;
using browser_testing::kMenuLeft;
using browser_testing::kMenuTop;
using testing_support::DemoFolder;
using testing_support::TestProgram;

constexpr int kButtonY = testing_support::MiddleY("Image2");
constexpr int kSectionButtons[] = {testing_support::MiddleX("Image2"), testing_support::MiddleX("Image3"),
                                   testing_support::MiddleX("Image4"), testing_support::MiddleX("Image5")};
constexpr int kMenuPitch = 32;

// Two readers, one on the folder and one on the archive, driven alike.
class FolderAndZip {
 public:
  FolderAndZip(const std::string& folder, const std::string& zip_path) : folder_(folder) {
    std::string error;
    std::shared_ptr<const platform::MagazineSource> zip = platform::OpenMagazine(zip_path, error);
    if (!zip) throw std::runtime_error(error);
    zip_folder_ = zip->Folder();
    from_folder_ = std::make_unique<TestProgram>(folder, TestProgram::Setup{});
    from_zip_ = std::make_unique<TestProgram>(zip, TestProgram::Setup{});
  }

  // Does the same to both, then compares what they show and what they said.
  void Step(const std::string& what, const std::function<void(TestProgram&)>& step) {
    SCOPED_TRACE(what);
    step(*from_folder_);
    step(*from_zip_);
    Compare();
  }

  void Compare() {
    const platform::Bitmap& a = from_folder_->frame();
    const platform::Bitmap& b = from_zip_->frame();
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    const auto first = std::mismatch(a.pixels.begin(), a.pixels.end(), b.pixels.begin());
    EXPECT_TRUE(first.first == a.pixels.end())
        << "frames differ first at pixel " << (first.first - a.pixels.begin());
    ASSERT_EQ(from_folder_->messages().size(), from_zip_->messages().size());
    for (size_t k = 0; k < from_folder_->messages().size(); ++k) {
      std::string text = from_folder_->messages()[k].text;
      const size_t at = text.find(folder_);
      if (at != std::string::npos) text.replace(at, folder_.size(), zip_folder_);
      EXPECT_EQ(from_zip_->messages()[k].text, text);
    }
  }

  TestProgram& folder_reader() { return *from_folder_; }
  TestProgram& zip_reader() { return *from_zip_; }

 private:
  std::string folder_;
  std::string zip_folder_;
  std::unique_ptr<TestProgram> from_folder_;
  std::unique_ptr<TestProgram> from_zip_;
};

TEST(ZipMagazine, TheDemoMagazineReadsFrameForFrameAsFromItsFolder) {
  if (DemoFolder().empty()) GTEST_SKIP() << "the demo magazine has not been generated";
  testing_support::TempFolder zips;
  // In one top folder, as an archiving tool packs a folder.
  const std::string zip_path =
      zips.write("demo.zip", testing_support::ZipOfFolder(DemoFolder(), {"quorvel.png", "MAG"}, "Issue 1/"));
  const std::vector<std::string> before = testing_support::SnapshotOf(zips.path());
  FolderAndZip both(DemoFolder(), zip_path);
  both.Step("start-up", [](TestProgram& p) { ASSERT_TRUE(p.start()); });
  EXPECT_EQ(both.zip_reader().form().PlaylistCount, both.folder_reader().form().PlaylistCount);
  EXPECT_NE(both.zip_reader().form().CurrentMusic, 0u);
  EXPECT_EQ(both.zip_reader().form().Label3->Caption(), both.folder_reader().form().Label3->Caption());

  for (int button : kSectionButtons) {
    both.Step("section at x " + std::to_string(button), [button](TestProgram& p) {
      p.mouse_move(button, kButtonY);
      p.click(button, kButtonY);
    });
    const int categories = static_cast<int>(both.folder_reader().form().DirectoryListBox1->Subfolders().size());
    if (both.folder_reader().form().CurrentSection == 4) break;
    for (int row = 0; row < categories; ++row) {
      both.Step("category " + std::to_string(row), [row](TestProgram& p) {
        p.click(kMenuLeft + 4, kMenuTop + row * kMenuPitch + kMenuPitch / 2);
      });
      const int entries = both.folder_reader().form().FileListBox1->Count();
      for (int line = 0; line < std::min(entries, 8); ++line) {
        both.Step("entry " + std::to_string(line), [line](TestProgram& p) {
          p.click(kListLeft + 1, kListTop + line * kLinePitch + kLinePitch / 2);
          p.advance_ms(250);
        });
        // The picture viewer steps through its category with Down.
        both.Step("down", [](TestProgram& p) {
          p.key_down(kKeyDown);
          p.key_up(kKeyDown);
        });
      }
      // The sections' buttons again, for the next category's row.
      both.Step("section again", [button](TestProgram& p) { p.click(button, kButtonY); });
    }
  }
  // The jukebox: next through every track, as the clock runs.
  for (int track = 0; track < both.folder_reader().form().PlaylistCount; ++track) {
    both.Step("next track", [](TestProgram& p) {
      p.form().Image14Click();
      p.advance_ms(500);
    });
  }
  EXPECT_EQ(testing_support::SnapshotOf(zips.path()), before);
}

}  // namespace
