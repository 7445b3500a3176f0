/*
 * Checks how the entry list's top line (ListTop) and its thumb (Image24) move together under the
 * arrows, the dragged thumb and a swipe. Eight entries leave nothing to scroll, so with more
 * entries ListTop runs from 0 to count - 8 while the thumb travels 84 pixels, from 166 to 250.
 * Arrows and drags act on timer ticks, so the tests press, advance the simulated time and then
 * look; the swipe calls the form directly. Label2's caption begins with the entry at ListTop,
 * which ties the numbers to the text shown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/browser/browser_fixture.h"

namespace browser_testing {
namespace {

// A started reader with one ASCII category of `count` numbered entries listed.
struct Listed {
  // The comma expression fills the magazine before the reader is built from it. That relies on
  // `magazine` being declared first: members are built in declaration order, so swapping the two
  // would use a magazine not yet constructed.
  explicit Listed(int count) : reader((magazine.add_numbered(Section::Ascii, "Pages", count), magazine)) {
    reader.choose_section(Section::Ascii);
    reader.choose_category(0);
  }
  Magazine magazine;
  Reader reader;
};

TEST(ListScrolling, TheArrowsActAboveTenEntriesAndTheThumbAboveEight) {
  // With 11 entries there are three lines to scroll, so five ticks stop at 3; with 20 there are
  // twelve, so they reach 5.
  struct Case {
    int count;
    int after_down_arrow;  // ListTop after five ticks of the down arrow
    int after_thumb_down;  // ListTop after the thumb is dragged to the bottom
    int thumb_bottom;      // where the thumb then stands
  } cases[] = {{8, 0, 0, 166}, {9, 0, 1, 250}, {10, 0, 2, 250}, {11, 3, 3, 250}, {20, 5, 12, 250}};
  for (const Case& c : cases) {
    Listed l(c.count);
    TForm1& f = l.reader.form();
    const std::string first_text = f.Label2->Caption();
    l.reader.hold_down_arrow(5 * kArrowPeriodMs);
    EXPECT_EQ(f.EntryList.ListTop(), c.after_down_arrow) << c.count;
    if (c.count <= 10) {
      EXPECT_EQ(f.Image24->Top(), kListThumbTopmost) << c.count;
      EXPECT_EQ(f.Label2->Caption(), first_text) << c.count;
    }

    l.reader.hold_up_arrow(5 * kArrowPeriodMs);
    EXPECT_EQ(f.EntryList.ListTop(), 0) << c.count;
    EXPECT_EQ(f.Image24->Top(), kListThumbTopmost) << c.count;

    // Pressed on its row 5 and pulled to 400, the thumb would stand at 395, but its track ends at
    // 250.
    l.reader.drag_list_thumb(5, 400);
    EXPECT_EQ(f.EntryList.ListTop(), c.after_thumb_down) << c.count;
    EXPECT_EQ(f.Image24->Top(), c.thumb_bottom) << c.count;
  }
}

TEST(ListScrolling, TheArrowsMoveOneLineATickAndTheThumbWithIt) {
  Listed l(11);
  TForm1& f = l.reader.form();
  struct Tick {
    int list_top;
    int thumb;
  };
  // Three lines share the 84 pixels, so one line is 28: 166, 194, 222, 250. The repeated last
  // values are ticks that come after the end is reached.
  const std::vector<Tick> down = {{1, 194}, {2, 222}, {3, 250}, {3, 250}, {3, 250}};
  const std::vector<Tick> up = {{2, 222}, {1, 194}, {0, 166}, {0, 166}};

  l.reader.p().press(kDownArrowX, kDownArrowY);
  l.reader.p().advance_ms(kArrowPeriodMs - 1);
  EXPECT_EQ(f.EntryList.ListTop(), 0) << "a press shorter than a period moves nothing";
  l.reader.p().advance_ms(1);
  for (size_t i = 0; i < down.size(); ++i) {
    // The tick for the first element has already come from the two advances above.
    if (i > 0) l.reader.p().advance_ms(kArrowPeriodMs);
    EXPECT_EQ(f.EntryList.ListTop(), down[i].list_top) << "down " << i;
    EXPECT_EQ(f.Image24->Top(), down[i].thumb) << "down " << i;
  }
  l.reader.p().release(kDownArrowX, kDownArrowY);
  EXPECT_EQ(f.Label2->Caption().substr(0, 6), "03.txt");

  l.reader.p().press(kUpArrowX, kUpArrowY);
  for (const Tick& t : up) {
    l.reader.p().advance_ms(kArrowPeriodMs);
    EXPECT_EQ(f.EntryList.ListTop(), t.list_top) << "up";
    EXPECT_EQ(f.Image24->Top(), t.thumb) << "up";
  }
  l.reader.p().release(kUpArrowX, kUpArrowY);
  l.reader.p().advance_ms(5 * kArrowPeriodMs);
  EXPECT_FALSE(f.Timer3->Enabled());
}

TEST(ListScrolling, TheArrowsPutTheThumbWhereTheListIs) {
  Listed l(20);
  TForm1& f = l.reader.form();
  l.reader.hold_down_arrow(6 * kArrowPeriodMs);
  EXPECT_EQ(f.EntryList.ListTop(), 6);
  EXPECT_EQ(f.Image24->Top(), 208);
}

TEST(ListScrolling, TheDraggedThumbSetsTheList) {
  // The line is (thumb - 166) / 84 * (count - 8), rounded. With 9 entries, 208 gives exactly 0.5,
  // which goes to the even 0, and 209 gives 0.51, so 1. With 11 entries, 180 is also a half, but
  // the conversion's steps land just above it, so 1.
  struct Case {
    int count;
    int thumb;
    int list_top;
  } cases[] = {{9, 208, 0}, {9, 209, 1}, {10, 166, 0}, {10, 200, 1}, {10, 250, 2},
               {11, 180, 1}, {20, 208, 6}, {20, 250, 12}, {20, 166, 0}};
  for (const Case& c : cases) {
    Listed l(c.count);
    TForm1& f = l.reader.form();
    constexpr int kGrab = 7;
    // The pointer aims kGrab rows lower than the wanted top, because the thumb keeps the pressed
    // row under the pointer.
    l.reader.drag_list_thumb(kGrab, c.thumb + kGrab);
    EXPECT_EQ(f.Image24->Top(), c.thumb) << c.count << " at " << c.thumb;
    EXPECT_EQ(f.EntryList.ListTop(), c.list_top) << c.count << " at " << c.thumb;
    EXPECT_EQ(f.Label2->Caption().substr(0, 2), (c.list_top < 10 ? "0" : "") + std::to_string(c.list_top));
  }
}

TEST(ListScrolling, TheThumbFollowsThePressedRowWithinItsTrack) {
  Listed l(20);
  TForm1& f = l.reader.form();
  testing_support::TestProgram& p = l.reader.p();
  constexpr int kGrab = 10;
  p.press(kListThumbX, kListThumbTopmost + kGrab);
  // The thumb's top is pointer_y - 10 held within 166 to 250: 200 gives 190, 100 gives 90 and so
  // 166. The grabbed row survives going past an end, so 177 gives 167 again.
  struct Step {
    int pointer_y;
    int thumb;
  } steps[] = {{200, 190}, {100, 166}, {230, 220}, {700, 250}, {176, 166}, {177, 167}};
  for (const Step& s : steps) {
    // Being 40 pixels to the side doesn't matter; the drag goes by the row alone.
    p.mouse_move(kListThumbX + 40, s.pointer_y);
    p.advance_ms(kThumbPeriodMs);
    EXPECT_EQ(f.Image24->Top(), s.thumb) << s.pointer_y;
  }
  p.release(kListThumbX + 40, 177);
  EXPECT_FALSE(f.ListThumb.Dragging());
  EXPECT_FALSE(f.Timer4->Enabled());
  p.mouse_move(kListThumbX, 240);
  p.advance_ms(5 * kThumbPeriodMs);
  EXPECT_EQ(f.Image24->Top(), 167);
}

TEST(ListScrolling, NothingScrollsTheHiddenList) {
  Magazine magazine;
  magazine.add_numbered(Section::Ascii, "Pages", 20);
  Reader r(magazine);
  TForm1& f = r.form();
  r.choose_section(Section::Ascii);
  r.choose_category(0);
  r.choose_section(Section::Music);
  // Choosing another section has to hide the list first, or the checks below would prove nothing.
  ASSERT_FALSE(f.Label2->Visible());
  r.hold_down_arrow(3 * kArrowPeriodMs);
  r.drag_list_thumb(5, 240);
  EXPECT_EQ(f.EntryList.ListTop(), 0);
  EXPECT_EQ(f.Image24->Top(), kListThumbTopmost);
  EXPECT_FALSE(f.Label2->Visible());
}

TEST(ListScrolling, AnyMouseButtonStartsTheArrowRepeat) {
  Listed l(20);
  TForm1& f = l.reader.form();
  testing_support::TestProgram& p = l.reader.p();
  p.press(kDownArrowX, kDownArrowY, platform::MouseButton::Right);
  p.advance_ms(2 * kArrowPeriodMs);
  p.release(kDownArrowX, kDownArrowY, platform::MouseButton::Right);
  EXPECT_EQ(f.EntryList.ListTop(), 2);
  EXPECT_FALSE(f.Timer3->Enabled());
}

// A finger's swipe moves the list by whole lines within the thumb's bounds,
// the thumb with it; a list of eight entries stays, and a hidden one too.
TEST(ListScrolling, ASwipeMovesTheListByLinesWithinItsEnds) {
  // Positive lines go toward the end. Three of twelve lines put the thumb at 166 + 84 * 3 / 12 =
  // 187. Nine entries do scroll here, though the arrows leave such a list alone.
  struct Case {
    int count;
    std::vector<int> swipes;
    int list_top;
    int thumb;
  } cases[] = {{20, {3}, 3, 187}, {20, {5, -2}, 3, 187}, {20, {30}, 12, 250}, {20, {4, -9}, 0, 166},
               {9, {1}, 1, 250}, {8, {3}, 0, 166}};
  for (const Case& c : cases) {
    Listed l(c.count);
    TForm1& f = l.reader.form();
    // Each swipe is held within the ends by itself: {4, -9} goes to 4 and then stops at 0.
    for (int lines : c.swipes) f.ScrollEntryListBy(lines);
    EXPECT_EQ(f.EntryList.ListTop(), c.list_top) << c.count << " entries";
    EXPECT_EQ(f.Image24->Top(), c.thumb) << c.count << " entries";
    EXPECT_EQ(f.Label2->Caption().substr(0, 2), (c.list_top < 10 ? "0" : "") + std::to_string(c.list_top));
  }
  Listed hidden(20);
  hidden.reader.choose_section(Section::Music);
  hidden.reader.form().ScrollEntryListBy(3);
  EXPECT_EQ(hidden.reader.form().EntryList.ListTop(), 0);
}

}  // namespace
}  // namespace browser_testing
