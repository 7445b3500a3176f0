// Dragging the page thumb: it follows the pointer every 10 ms within its
// travel, keeping the pressed row under the pointer, and the page follows it.
#include <gtest/gtest.h>

#include "tests/browser/page_viewer_fixture.h"

namespace page_viewer_testing {
namespace {

struct DragCase {
  const char* name;
  int page_height;
  int grab;       // the pressed row within the thumb
  int pointer_y;  // where the pointer is then moved
  int32_t thumb;
  int32_t offset;
};

TEST(PageThumbDrag, TheThumbFollowsThePointerWithinItsTravelAndThePageFollowsTheThumb) {
  const DragCase cases[] = {
      {"to the middle of a 1473-pixel page", kTallPageHeight, 10, 405, 395, -500},
      {"to the bottom", kTallPageHeight, 0, 612, 612, -1000},
      {"grabbed by its last row, to the top", kTallPageHeight, 21, 199, 178, 0},
      {"above the track", kTallPageHeight, 10, 100, 178, 0},
      {"above the window", kTallPageHeight, 5, -40, 178, 0},
      {"below the track", kTallPageHeight, 10, 700, 612, -1000},
      {"below the window", kTallPageHeight, 5, 900, 612, -1000},
      {"a page as high as the viewer stays", kViewerHeight, 10, 405, 395, 0},
      {"a page as high as the viewer, at the bottom", kViewerHeight, 10, 700, 612, 0},
      // A shorter page moves up by its range, leaving black below it.
      {"a 400-pixel page, to the bottom", 400, 10, 622, 612, -73},
      {"a 400-pixel page, halfway: 36.5 goes to the even 36", 400, 10, 405, 395, -36},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    PageProgram p(c.page_height);
    p->press(kThumbX, kThumbTopmost + c.grab);
    p->mouse_move(kThumbX, c.pointer_y);
    p->advance_ms(kFollowPeriodMs - 1);
    EXPECT_EQ(p.thumb(), kThumbTopmost) << "the thumb moves at the next tick";
    p->advance_ms(1);
    EXPECT_EQ(p.thumb(), c.thumb);
    EXPECT_EQ(p.offset(), c.offset);
    if (c.pointer_y - c.grab >= kThumbTopmost && c.pointer_y - c.grab <= kThumbBottommost) {
      EXPECT_EQ(p.thumb() + c.grab, c.pointer_y) << "the pressed row stays under the pointer";
    }
    p->release(kThumbX, c.pointer_y);
    p->mouse_move(kThumbX, 300);
    p->advance_ms(10 * kFollowPeriodMs);
    EXPECT_EQ(p.thumb(), c.thumb) << "the thumb stays where it was let go";
    EXPECT_FALSE(p->form().Timer4->Enabled());
    EXPECT_FALSE(p->form().PageThumb.Dragging());
  }
}

TEST(PageThumbDrag, APressOnTheThumbLeavesItWhereItIsWhileTheViewerIsHidden) {
  PageProgram p(kTallPageHeight);
  p.place(-500, 395);
  p->form().Panel2->Hide();
  p->press(kThumbX, 400);
  p->mouse_move(kThumbX, 250);
  p->advance_ms(5 * kFollowPeriodMs);
  EXPECT_EQ(p.thumb(), 395);
  EXPECT_EQ(p.offset(), -500);
  // Shown again while still held, the thumb follows once more.
  p->form().Panel2->Show();
  p->advance_ms(kFollowPeriodMs);
  EXPECT_EQ(p.thumb(), 245);
  p->release(kThumbX, 250);
}

}  // namespace
}  // namespace page_viewer_testing
