#include "platform/ui/canvas.h"
#include "tests/platform/ui/toolkit_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::rgb;
using testing_support::PositionColor;
using testing_support::PositionPicture;

constexpr uint32_t kFormColor = rgb(0, 0, 255);

class PaintingTest : public ToolkitTest {};

TEST_F(PaintingTest, CentringTruncatesHalvesTowardZero) {
  // Control 50 x 40 at (10, 20); the picture's pixel (0, 0) lands at the offset.
  struct Case {
    int pw, ph, ox, oy;
  } cases[] = {
      {30, 20, 10, 10},   // even halves
      {31, 21, 9, 9},     // 19 / 2 and 19 / 2: 9.5 truncated
      {71, 61, -10, -10}, // larger than the control: -10.5 truncated toward zero
      {50, 40, 0, 0},
  };
  for (const Case& k : cases) {
    ui::Image* image = form.AddImage("I");
    image->SetBounds(10, 20, 50, 40);
    image->SetCenter(true);
    image->SetPicture(PositionPicture(k.pw, k.ph));
    const platform::Bitmap& f = form.Frame();
    // The first drawn pixel of the control shows picture pixel (-ox, -oy) when
    // the picture is larger, else the control's pixel at the offset shows (0, 0).
    int sx = std::max(0, -k.ox), sy = std::max(0, -k.oy);
    int fx = 10 + std::max(0, k.ox), fy = 20 + std::max(0, k.oy);
    EXPECT_EQ(f.pixel(fx, fy), PositionColor(sx, sy)) << k.pw << "x" << k.ph;
    if (k.ox > 0) {
      EXPECT_EQ(f.pixel(fx - 1, fy), kFormColor) << k.pw << "x" << k.ph;
    }
    image->Hide();
  }
}

TEST_F(PaintingTest, NoStretchingAndAutoSizeKeepsLeftTop) {
  ui::Image* image = form.AddImage("I");
  image->SetBounds(5, 6, 40, 30);
  image->SetPicture(PositionPicture(10, 8));
  EXPECT_EQ(image->Width(), 40);  // AutoSize off: the size stays
  const platform::Bitmap& f = form.Frame();
  EXPECT_EQ(f.pixel(5 + 9, 6 + 7), PositionColor(9, 7));
  EXPECT_EQ(f.pixel(5 + 10, 6), kFormColor);  // natural size, not stretched
  image->SetAutoSize(true);
  EXPECT_EQ(image->Left(), 5);
  EXPECT_EQ(image->Top(), 6);
  EXPECT_EQ(image->Width(), 10);
  EXPECT_EQ(image->Height(), 8);
  image->SetPicture(PositionPicture(300, 3));
  EXPECT_EQ(image->Width(), 300);
  EXPECT_EQ(image->Height(), 3);
}

TEST_F(PaintingTest, TransparentPicturesSkipTheBottomLeftColor) {
  ui::Image* back = form.AddImage("Back");
  back->SetBounds(0, 0, 200, 100);
  back->SetPicture(PositionPicture(200, 100));
  platform::Bitmap thumb(3, 2, rgb(255, 0, 255));
  thumb.set_pixel(1, 0, rgb(10, 20, 30));
  ui::Image* front = form.AddImage("Thumb");
  front->SetBounds(50, 50, 3, 2);
  front->SetPicture(thumb);
  front->SetTransparent(true);
  const platform::Bitmap& f = form.Frame();
  EXPECT_EQ(f.pixel(51, 50), rgb(10, 20, 30));
  EXPECT_EQ(f.pixel(50, 50), PositionColor(50, 50));  // magenta: the background shows
  EXPECT_EQ(f.pixel(52, 51), PositionColor(52, 51));
}

TEST_F(PaintingTest, PanelsClipTheirChildrenAndCoverImages) {
  ui::Image* back = form.AddImage("Back");
  back->SetBounds(0, 0, 200, 100);
  back->SetPicture(platform::Bitmap(200, 100, rgb(9, 9, 9)));
  ui::Panel* panel = form.AddPanel("P");
  panel->SetBounds(20, 10, 40, 30);
  ui::Image* page = form.AddImage("Page", panel);
  page->SetAutoSize(true);
  page->SetPicture(PositionPicture(30, 500));
  page->SetTop(-100);  // scrolled: page row 100 at the panel's top
  ui::Image* later = form.AddImage("Later");  // created after the panel, still below it
  later->SetBounds(0, 0, 200, 100);
  later->SetPicture(platform::Bitmap(200, 100, rgb(7, 7, 7)));
  const platform::Bitmap& f = form.Frame();
  EXPECT_EQ(f.pixel(20, 10), PositionColor(0, 100));
  EXPECT_EQ(f.pixel(49, 39), PositionColor(29, 129));
  EXPECT_EQ(f.pixel(50, 20), rgb(0, 0, 0));  // the panel's black beside the page
  EXPECT_EQ(f.pixel(30, 40), rgb(7, 7, 7));  // below the panel the page is cut
}

TEST_F(PaintingTest, OnlyTheChangedAreaIsRedrawn) {
  ui::Image* image = form.AddImage("I");
  image->SetBounds(0, 0, 10, 10);
  form.Frame();
  EXPECT_FALSE(form.NeedsRedraw());
  image->SetLeft(20);
  ui::Rect redrawn = form.Compose();
  EXPECT_EQ(redrawn.left, 0);
  EXPECT_EQ(redrawn.right, 30);
  EXPECT_EQ(redrawn.bottom, 10);
  EXPECT_TRUE(form.Compose().empty());
}

TEST_F(PaintingTest, RedrawsUnderMovedAndCentredPicturesShowWhatLiesBeneath) {
  ui::Image* back = form.AddImage("Back");
  back->SetBounds(0, 0, 200, 100);
  back->SetPicture(PositionPicture(200, 100));
  ui::Image* card = form.AddImage("Card");
  card->SetBounds(10, 10, 30, 30);
  card->SetPicture(platform::Bitmap(30, 30, rgb(1, 2, 3)));
  ui::Image* small = form.AddImage("Small");  // centred, smaller than its control
  small->SetBounds(100, 10, 40, 40);
  small->SetCenter(true);
  small->SetPicture(platform::Bitmap(10, 10, rgb(4, 5, 6)));
  form.Frame();
  card->SetLeft(50);  // the area it leaves shows the background again
  form.Invalidate(ui::Rect{100, 10, 140, 50});
  const platform::Bitmap& f = form.Frame();
  EXPECT_EQ(f.pixel(10, 10), PositionColor(10, 10));
  EXPECT_EQ(f.pixel(50, 10), rgb(1, 2, 3));
  EXPECT_EQ(f.pixel(100, 10), PositionColor(100, 10));  // around the centred picture
  EXPECT_EQ(f.pixel(115, 25), rgb(4, 5, 6));
}

TEST(Canvas, BitBltCopiesOnlyWhatLiesInsideBothBitmaps) {
  platform::Bitmap src = PositionPicture(20, 10);
  platform::Bitmap dst(16, 16, rgb(0, 0, 0));
  ui::BitBlt(dst, 0, 0, 16, 16, src, 10, 0);  // source columns 20..25 lie outside
  EXPECT_EQ(dst.pixel(9, 9), PositionColor(19, 9));
  EXPECT_EQ(dst.pixel(10, 0), rgb(0, 0, 0));
  EXPECT_EQ(dst.pixel(0, 10), rgb(0, 0, 0));
  ui::BitBlt(dst, 0, 0, 16, 16, src, -16, 0);  // wholly outside: nothing
  EXPECT_EQ(dst.pixel(0, 0), PositionColor(10, 0));
  ui::BitBlt(dst, 12, 12, 16, 16, src, 0, 0);  // the destination's edge clips
  EXPECT_EQ(dst.pixel(15, 15), PositionColor(3, 3));
}

}  // namespace
