#include <gtest/gtest.h>

#include <string>

#include "tests/support/layout_points.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

using testing_support::TempFolder;
using testing_support::TestProgram;

class HoverTest : public ::testing::Test {
 protected:
  HoverTest() : program(folder.path()) {
    folder.write_png("quorvel.png", testing_support::PositionPicture(640, 600));
    program.start();
  }

  // The hover images lit now, as a string of their numbers: "2 3".
  std::string Lit() {
    TForm1& f = program.form();
    std::string lit;
    for (auto [n, image] : {std::pair{2, f.Image2}, {3, f.Image3}, {4, f.Image4}, {5, f.Image5}, {9, f.Image9},
                            {10, f.Image10}, {11, f.Image11}, {12, f.Image12}, {13, f.Image13}, {14, f.Image14}}) {
      if (image->Visible()) lit += (lit.empty() ? "" : " ") + std::to_string(n);
    }
    return lit;
  }

  TempFolder folder;
  TestProgram program;
};

TEST_F(HoverTest, LitAreasAreInclusiveOnAllSides) {
  struct Step {
    int x, y;
    const char* lit;
  } steps[] = {
      {258, 130, "2"},    // ASCII only
      {259, 130, "2 3"},  // the shared column lights both neighbours
      {260, 130, "3"},    // now over the lit MUSIC image: only it stays lit
      {300, 144, "3"},    // a row below MUSIC is still inside (over the background again)
      {300, 145, ""},
      {75, 320, "9"},     // the exit image's corner
      {76, 320, ""},
      {443, 710, "10 11"},
      {444, 710, "11"},
      {630, 724, "14"},
      {631, 724, ""},
  };
  for (const Step& s : steps) {
    program.mouse_move(s.x, s.y);
    EXPECT_EQ(Lit(), s.lit) << "at " << s.x << "," << s.y;
  }
}

TEST_F(HoverTest, ALitImageStaysLitOverAnotherControl) {
  program.mouse_move(620, 705);  // next button lit
  EXPECT_EQ(Lit(), "14");
  program.form().Image15->Show();  // the repeat indicator, which touches it
  program.mouse_move(620, 690);    // onto the indicator: the background hears nothing
  EXPECT_EQ(Lit(), "14");
  program.mouse_move(950, 400);  // back over the background
  EXPECT_EQ(Lit(), "");
}

TEST_F(HoverTest, TheExitImageHasNoGroupAndStaysLitOverItself) {
  program.mouse_move(40, 290);
  EXPECT_EQ(Lit(), "9");
  program.mouse_move(300, 130);  // MUSIC lit, exit dark
  EXPECT_EQ(Lit(), "3");
}

TEST_F(HoverTest, AClickOnAHiddenButtonFallsThroughToTheBackground) {
  // The pointer arrives at the exit button without a move over the background.
  program.click(50, 300);
  EXPECT_FALSE(program.form().Closed());
  program.mouse_move(50, 300);
  program.click(50, 300);
  EXPECT_TRUE(program.form().Closed());
}

// With every hover image shown, the pointer over one of them darkens the rest
// of its group only: the other group and the exit button stay lit.
TEST_F(HoverTest, AButtonDarkensOnlyTheRestOfItsGroup) {
  struct Case {
    const char* image;
    const char* lit;
  } cases[] = {
      {"Image2", "2 9 10 11 12 13 14"},
      {"Image5", "5 9 10 11 12 13 14"},
      {"Image10", "2 3 4 5 9 10"},
      {"Image12", "2 3 4 5 9 12"},
      {"Image14", "2 3 4 5 9 14"},
      {"Image9", "2 3 4 5 9 10 11 12 13 14"},  // no group, no handler
  };
  TForm1& f = program.form();
  for (const Case& c : cases) {
    for (ui::Image* image : {f.Image2, f.Image3, f.Image4, f.Image5, f.Image9, f.Image10, f.Image11, f.Image12,
                             f.Image13, f.Image14}) {
      image->Show();
    }
    program.mouse_move(testing_support::MiddleX(c.image), testing_support::MiddleY(c.image));
    EXPECT_EQ(Lit(), c.lit) << "over " << c.image;
  }
}

TEST_F(HoverTest, ThumbMagentaShowsTheTrackBeneath) {
  const platform::Bitmap& thumb = program.form().Image21->Picture();
  const uint32_t key = thumb.pixel(0, thumb.height - 1);
  ASSERT_EQ(key, platform::rgb(255, 0, 255));
  const platform::Bitmap& background = program.form().Image1->Picture();
  const platform::Bitmap& frame = program.frame();
  const int left = layout::Control("Image21").left;
  const int top = layout::Control("Image21").top;
  int shown_through = 0;
  for (int y = 0; y < thumb.height; ++y) {
    for (int x = 0; x < thumb.width; ++x) {
      if (thumb.pixel(x, y) == key) {
        EXPECT_EQ(frame.pixel(left + x, top + y), background.pixel(left + x, top + y));
        ++shown_through;
      } else {
        EXPECT_EQ(frame.pixel(left + x, top + y), thumb.pixel(x, y));
      }
    }
  }
  EXPECT_GT(shown_through, 0);
}

}  // namespace
