/*
 * Drives the reader through its picture viewer: choosing a section and a category, opening a line,
 * stepping with keys and clicking to fill the screen. Two kinds of picture make the results
 * readable: position pictures, whose pixels tell where they were drawn, and plain ones told apart
 * by width or colour. Each test builds a Magazine on disk first and then a Reader on it, and a
 * category must be chosen before a line can be opened. The checks compare the selected entry, the
 * marked list lines and the picture held or drawn, because these three can part ways when a step
 * fails or the list is scrolled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/browser/browser_fixture.h"

namespace browser_testing {
namespace {

using testing_support::PositionColor;
using testing_support::PositionPicture;

// The full-screen panel covers the window, which covers the screen.
constexpr int kScreenWidth = kClientWidth;
constexpr int kScreenHeight = kClientHeight;

// A picture of one colour, to tell entries apart.
platform::Bitmap Plain(int width, int height, uint32_t colour) { return platform::Bitmap(width, height, colour); }

// The number of viewer pixels that differ from a position picture drawn with
// its top-left corner at (ox, oy) of the viewer, the skin showing around it.
int ViewerMismatches(Reader& r, int picture_width, int picture_height, int ox, int oy) {
  const platform::Bitmap& frame = r.p().frame();
  const platform::Bitmap& skin = r.form().Image1->Picture();
  int wrong = 0;
  for (int y = 0; y < kViewerHeight; ++y) {
    for (int x = 0; x < kViewerWidth; ++x) {
      // Viewer coordinates minus the picture's corner give the picture's own pixel. With a corner
      // at (-80, -63), viewer pixel (0, 0) must show picture pixel (80, 63); with a corner at
      // (160, 136), it lies off the picture and must show the skin.
      const int px = x - ox;
      const int py = y - oy;
      const bool on_picture = px >= 0 && py >= 0 && px < picture_width && py < picture_height;
      // The frame and the skin are both read at window coordinates, so the viewer's own place is
      // added back.
      const int sx = kPictureViewerLeft + x;
      const int sy = kPictureViewerTop + y;
      wrong += frame.pixel(sx, sy) != (on_picture ? PositionColor(px, py) : skin.pixel(sx, sy));
    }
  }
  return wrong;
}

// A picture smaller than the viewer in either direction switches centring on, and it stays on for
// later pictures of the same reader. Half pixels are cut off toward zero: a height of 600 in 473
// gives -127 / 2 = -63, and a height of 200 gives 273 / 2 = 136.
TEST(PictureViewer, PicturesAreShownAtNaturalSizeAndCentredFromTheFirstSmallOne) {
  struct Shown {
    int width, height;
    int ox, oy;  // the picture's top-left corner within the viewer
    bool centred;
  };
  struct Run {
    const char* what;
    std::vector<Shown> pictures;  // in the order they are opened
  } runs[] = {
      {"large, small, large",
       {{800, 600, 0, 0, false}, {320, 200, 160, 136, true}, {800, 600, -80, -63, true}}},
      {"wide and low", {{1000, 300, -180, 86, true}}},
      {"exactly the viewer", {{640, 473, 0, 0, false}}},
      {"exactly the viewer after a small one", {{320, 200, 160, 136, true}, {640, 473, 0, 0, true}}},
  };
  // Centring carries over from one picture to the next, so each run needs a new reader. A 640 by
  // 473 picture shows the difference: opened first it is not centred, after a small one it is,
  // although its corner is (0, 0) both times.
  for (const Run& run : runs) {
    Magazine magazine;
    for (size_t i = 0; i < run.pictures.size(); ++i) {
      magazine.add_picture(Section::Hires, "Photos", std::to_string(i) + ".png",
                           PositionPicture(run.pictures[i].width, run.pictures[i].height));
    }
    Reader r(magazine);
    TForm1& f = r.form();
    r.choose_section(Section::Hires);
    r.choose_category(0);
    for (size_t i = 0; i < run.pictures.size(); ++i) {
      const Shown& s = run.pictures[i];
      r.open_line(static_cast<int>(i));
      const std::string what = std::string(run.what) + ", picture " + std::to_string(i);
      EXPECT_TRUE(f.Image8->Visible()) << what;
      EXPECT_FALSE(f.Image23->Visible()) << what;
      EXPECT_EQ(f.Image8->Left(), kPictureViewerLeft) << what;
      EXPECT_EQ(f.Image8->Top(), kPictureViewerTop) << what;
      EXPECT_EQ(f.Image8->Width(), kViewerWidth) << what;
      EXPECT_EQ(f.Image8->Height(), kViewerHeight) << what;
      EXPECT_EQ(f.Image8->Center(), s.centred) << what;
      EXPECT_EQ(ViewerMismatches(r, s.width, s.height, s.ox, s.oy), 0) << what;
      EXPECT_EQ(f.EntryList.SelectedEntry(), static_cast<int>(i)) << what;
      EXPECT_EQ(r.marked_lines(), std::vector<int>{static_cast<int>(i)}) << what;
    }
  }
}

// Down from the last entry goes to the first and Up from the first to the last: with three
// entries, 2 leads to 0 and 0 leads to 2. A single entry leads back to itself in both directions.
TEST(PictureViewer, UpAndDownStepThroughTheCategoryWithWrapAround) {
  struct Case {
    int entries;
    int opened;
    int key;
    int shown;
  } cases[] = {{3, 0, kKeyDown, 1}, {3, 2, kKeyDown, 0}, {3, 0, kKeyUp, 2}, {3, 2, kKeyUp, 1},
               {1, 0, kKeyDown, 0}, {1, 0, kKeyUp, 0}};
  for (const Case& c : cases) {
    Magazine magazine;
    // Entry i is 10 + i pixels wide.
    for (int i = 0; i < c.entries; ++i) {
      // The width identifies the loaded file, so the test can tell that the picture itself changed
      // and not just the selection: entry 2 must show up as 12 pixels wide.
      magazine.add_picture(Section::Hires, "Photos", std::to_string(i) + ".png", Plain(10 + i, 10, kBlack));
    }
    Reader r(magazine);
    r.choose_section(Section::Hires);
    r.choose_category(0);
    r.open_line(c.opened);
    r.p().key_down(c.key);
    const std::string what = std::to_string(c.entries) + " entries, from " + std::to_string(c.opened);
    EXPECT_EQ(r.form().EntryList.SelectedEntry(), c.shown) << what;
    EXPECT_EQ(r.form().Image8->Picture().width, 10 + c.shown) << what;
    EXPECT_EQ(r.marked_lines(), std::vector<int>{c.shown}) << what;
    EXPECT_EQ(r.form().EntryList.ListTop(), 0) << what;
  }
}

TEST(PictureViewer, AnyOtherKeyLoadsTheSelectedPictureAgain) {
  Magazine magazine;
  magazine.add_picture(Section::Hires, "Photos", "a.png", Plain(10, 10, kBlack));
  magazine.add_picture(Section::Hires, "Photos", "b.png", Plain(20, 10, kBlack));
  for (int key : {kKeyPageDown, kKeyA, 16}) {
    Reader r(magazine);
    r.choose_section(Section::Hires);
    r.choose_category(0);
    r.open_line(1);
    // The file is replaced while the reader already shows its 20 pixel version. A width of 30
    // after the key can only come from reading the file again.
    magazine.add_picture(Section::Hires, "Photos", "b.png", Plain(30, 10, kBlack));
    r.p().key_down(key);
    EXPECT_EQ(r.form().EntryList.SelectedEntry(), 1) << key;
    EXPECT_EQ(r.form().Image8->Picture().width, 30) << key;
    EXPECT_EQ(r.marked_lines(), std::vector<int>{1}) << key;
    // Back to 20 pixels for the next key. Left at 30, the next reader would open the wide version
    // at once and the check would pass without any reloading.
    magazine.add_picture(Section::Hires, "Photos", "b.png", Plain(20, 10, kBlack));
  }
}

TEST(PictureViewer, KeysDoNothingWhileTheViewerIsHidden) {
  Magazine magazine;
  magazine.add_picture(Section::Hires, "Photos", "a.png", Plain(10, 10, kBlack));
  magazine.add_picture(Section::Hires, "Photos", "b.png", Plain(20, 10, kBlack));
  Reader r(magazine);
  r.choose_section(Section::Hires);
  r.choose_category(0);
  r.open_line(0);
  // Choosing the section and category again brings the list back, hides the viewer and clears the
  // selection. The Down key must then leave the selection at -1, not start at an entry.
  r.choose_section(Section::Hires);
  r.choose_category(0);
  r.p().key_down(kKeyDown);
  EXPECT_EQ(r.form().EntryList.SelectedEntry(), -1);
  EXPECT_FALSE(r.form().Image8->Visible());
  EXPECT_TRUE(r.errors().empty());
}

TEST(PictureViewer, SteppingLeavesTheListWhereItIs) {
  Magazine magazine;
  for (int i = 0; i < 12; ++i) {
    // The leading zero makes the order of the names as text the same as their numeric order;
    // without it \"10.png\" would sort before \"2.png\".
    magazine.add_picture(Section::Hires, "Photos", (i < 10 ? "0" : "") + std::to_string(i) + ".png",
                         Plain(10 + i, 10, kBlack));
  }
  Reader r(magazine);
  r.choose_section(Section::Hires);
  r.choose_category(0);
  r.hold_down_arrow(4 * kArrowPeriodMs);
  ASSERT_EQ(r.form().EntryList.ListTop(), 4);
  r.open_line(7);
  ASSERT_EQ(r.form().EntryList.SelectedEntry(), 11);
  struct Step {
    int key;
    int selected;
    std::vector<int> marked;
  } steps[] = {{kKeyDown, 0, {}}, {kKeyUp, 11, {7}}, {kKeyUp, 10, {6}}, {kKeyDown, 11, {7}}};
  for (const Step& s : steps) {
    r.p().key_down(s.key);
    EXPECT_EQ(r.form().EntryList.SelectedEntry(), s.selected);
    EXPECT_EQ(r.form().Image8->Picture().width, 10 + s.selected);
    EXPECT_EQ(r.marked_lines(), s.marked) << s.selected;
    EXPECT_EQ(r.form().EntryList.ListTop(), 4);
  }
}

TEST(PictureViewer, AFailingStepMovesTheSelectionButKeepsThePictureAndTheMark) {
  Magazine magazine;
  magazine.add_picture(Section::Hires, "Photos", "a.png", Plain(10, 10, kBlack));
  magazine.add(Section::Hires, "Photos", {"notes.txt"});
  magazine.add_picture(Section::Hires, "Photos", "z.png", Plain(30, 10, kBlack));
  Reader r(magazine);
  TForm1& f = r.form();
  r.choose_section(Section::Hires);
  r.choose_category(0);
  r.open_line(0);
  // The step lands on the text file. The selection has already moved to 1 when loading fails,
  // while the picture and the mark still belong to entry 0.
  r.p().key_down(kKeyDown);
  EXPECT_EQ(r.errors(), std::vector<std::string>{"Unknown picture file extension (.txt)"});
  EXPECT_EQ(f.EntryList.SelectedEntry(), 1);
  EXPECT_TRUE(f.Image8->Visible());
  EXPECT_EQ(f.Image8->Picture().width, 10);
  EXPECT_EQ(f.Image8->Width(), kViewerWidth);
  EXPECT_TRUE(f.Image8->Center());
  EXPECT_EQ(r.marked_lines(), std::vector<int>{0});

  // The next step counts from the failed entry, 1, and not from the picture still shown, so it
  // reaches entry 2. Counting from 0 would run into the text file again.
  r.p().key_down(kKeyDown);
  EXPECT_EQ(f.EntryList.SelectedEntry(), 2);
  EXPECT_EQ(f.Image8->Picture().width, 30);
  EXPECT_EQ(r.marked_lines(), std::vector<int>{2});
  EXPECT_EQ(r.errors().size(), 1u);
}

// Opening a line differs from stepping with a key: when loading fails, the selection stays on the
// entry that was open before.
TEST(PictureViewer, AFailingOpenKeepsThePreviousSelection) {
  Magazine magazine;
  magazine.add_picture(Section::Hires, "Photos", "a.png", Plain(10, 10, kBlack));
  magazine.add(Section::Hires, "Photos", {"b.png", "c", "d.jpg"}, "not a picture");
  magazine.add(Section::Hires, "Photos", {"e.png"});
  struct Case {
    int line;
    bool vanishes;        // the file is removed after the category was listed
    std::string message;  // what the error box says; empty: the decoder's own words
  } cases[] = {{1, false, ""},
               {2, false, "Unknown picture file extension (.)"},
               {3, false, ""},
               {4, true, "Cannot open file " + magazine.file(Section::Hires, "Photos", "e.png") + "."}};
  // A new reader for each case starts with no errors, which lets the test ask for exactly one. The
  // first line is opened beforehand so that there is a selection and a picture to keep.
  for (const Case& c : cases) {
    Reader r(magazine);
    r.choose_section(Section::Hires);
    r.choose_category(0);
    r.open_line(0);
    // The removal comes after the category was listed, so the entry still has a line to open while
    // its file is gone.
    if (c.vanishes) std::filesystem::remove(magazine.file(Section::Hires, "Photos", "e.png"));
    r.open_line(c.line);
    ASSERT_EQ(r.errors().size(), 1u) << c.line;
    if (!c.message.empty()) {
      EXPECT_EQ(r.errors()[0], c.message);
    }
    EXPECT_EQ(r.form().EntryList.SelectedEntry(), 0) << c.line;
    EXPECT_EQ(r.marked_lines(), std::vector<int>{0}) << c.line;
    EXPECT_EQ(r.form().Image8->Picture().width, 10) << c.line;
    if (c.vanishes) magazine.add(Section::Hires, "Photos", {"e.png"});
  }
}

// The number of screen pixels that differ from a position picture of this
// size with its top-left corner at (left, top), black around it.
int ScreenMismatches(Reader& r, int width, int height, int left, int top) {
  const platform::Bitmap& frame = r.p().frame();
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // The corner may be negative when the picture is larger than the screen. At (-128, -128),
      // screen pixel (0, 0) must show picture pixel (128, 128).
      const int px = x - left;
      const int py = y - top;
      const bool on_picture = px >= 0 && py >= 0 && px < width && py < height;
      wrong += frame.pixel(x, y) != (on_picture ? PositionColor(px, py) : kBlack);
    }
  }
  return wrong;
}

// On the screen every picture is centred, whatever the viewer does: a width of 1280 on 1024 gives
// -256 / 2 = -128. The 640 by 480 picture is not smaller than the viewer in either direction, so
// there it stays at (0, 0).
TEST(PictureViewer, AClickShowsThePictureCentredOverTheWholeScreen) {
  struct Case {
    int width, height;
    int left, top;                // where the picture's top-left corner lands on the screen
    int viewer_left, viewer_top;  // and in the viewer
  } cases[] = {{1280, 1024, -128, -128, 0, 0}, {640, 480, 192, 144, 0, 0}, {320, 200, 352, 284, 160, 136}};
  for (const Case& c : cases) {
    Magazine magazine;
    magazine.add_picture(Section::Hires, "Photos", "p.png", PositionPicture(c.width, c.height));
    Reader r(magazine);
    TForm1& f = r.form();
    r.choose_section(Section::Hires);
    r.choose_category(0);
    r.open_line(0);
    r.p().click(kPictureViewerLeft + 300, kPictureViewerTop + 200);
    EXPECT_TRUE(f.Panel1->Visible()) << c.width;
    EXPECT_EQ(f.Panel1->Left(), 0);
    EXPECT_EQ(f.Panel1->Top(), 0);
    EXPECT_EQ(f.Panel1->Width(), kScreenWidth);
    EXPECT_EQ(f.Panel1->Height(), kScreenHeight);
    EXPECT_EQ(ScreenMismatches(r, c.width, c.height, c.left, c.top), 0) << c.width;

    // A click anywhere closes it; the viewer and the mark are back.
    r.p().click(5, 5);
    EXPECT_FALSE(f.Panel1->Visible()) << c.width;
    EXPECT_EQ(r.marked_lines(), std::vector<int>{0}) << c.width;
    // The point (200, 150) lies on the picture in all three cases. For the 320 by 200 one, centred
    // at (160, 136), it must show picture pixel (40, 14).
    EXPECT_EQ(r.p().pixel(kPictureViewerLeft + 200, kPictureViewerTop + 150), PositionColor(200 - c.viewer_left, 150 - c.viewer_top))
        << c.width;
  }
}

TEST(PictureViewer, DownBeneathTheFullScreenViewLoadsTheNextPictureForLater) {
  Magazine magazine;
  const uint32_t kFirst = platform::rgb(10, 20, 30);
  const uint32_t kSecond = platform::rgb(200, 100, 50);
  magazine.add_picture(Section::Hires, "Photos", "a.png", Plain(320, 200, kFirst));
  magazine.add_picture(Section::Hires, "Photos", "b.png", Plain(320, 200, kSecond));
  Reader r(magazine);
  TForm1& f = r.form();
  r.choose_section(Section::Hires);
  r.choose_category(0);
  r.open_line(0);
  r.p().click(kPictureViewerLeft + 320, kPictureViewerTop + 236);
  ASSERT_TRUE(f.Panel1->Visible());

  r.p().key_down(kKeyDown);
  EXPECT_EQ(f.EntryList.SelectedEntry(), 1);
  EXPECT_EQ(f.Image8->Picture().pixel(0, 0), kSecond);
  EXPECT_EQ(r.p().pixel(512, 384), kFirst) << "the full-screen view keeps its copy";
  // A weak pointer watches the copy without owning it. A shared one would keep the picture alive,
  // and the check for its release below could not succeed.
  const std::weak_ptr<const platform::Bitmap> copy = f.Image18->SharedPicture();

  r.p().click(512, 384);
  EXPECT_FALSE(f.Panel1->Visible());
  // Closed, it lets its copy go: stepping on, the reader holds one picture.
  EXPECT_TRUE(copy.expired());
  // The second picture was loaded while the panel covered the viewer; it becomes visible only now.
  EXPECT_EQ(r.p().pixel(kPictureViewerLeft + 320, kPictureViewerTop + 236), kSecond);
  EXPECT_EQ(r.marked_lines(), std::vector<int>{1});
}

TEST(PictureViewer, TheFullScreenViewBelongsToHiresOnly) {
  Magazine magazine;
  magazine.add_picture(Section::Hires, "Photos", "a.png", Plain(320, 200, kBlack));
  Reader r(magazine);
  TForm1& f = r.form();
  r.choose_section(Section::Hires);
  r.choose_category(0);
  r.open_line(0);
  r.choose_section(Section::Ascii);
  // The handler is called directly, so its answer does not depend on what lies under the pointer.
  // The panel must stay hidden and also keep its width, since a refused click may not stretch it
  // over the screen.
  f.Image8Click();
  EXPECT_FALSE(f.Panel1->Visible());
  EXPECT_EQ(f.Panel1->Width(), 185);

  r.choose_section(Section::Hires);
  r.choose_category(0);
  r.open_line(0);
  f.Image8Click();
  ASSERT_TRUE(f.Panel1->Visible());
  f.Panel1Click();
  EXPECT_FALSE(f.Panel1->Visible());
  // It keeps its full-screen place.
  EXPECT_EQ(f.Panel1->Width(), kScreenWidth);
}

}  // namespace
}  // namespace browser_testing
