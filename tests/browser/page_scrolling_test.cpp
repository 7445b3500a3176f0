// Scrolling the page with the arrows, the Up and Down keys, the page keys and
// the wheel, on whole programs driven as a user would.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/browser/page_viewer_fixture.h"

namespace page_viewer_testing {
namespace {

using testing_support::TestProgram;

// One held input on a fresh page. `moves` lists the steps tick by tick, so a wrong acceleration
// shows at the tick where it begins.
struct RepeatCase {
  Move held;
  int32_t start_offset;
  std::vector<int32_t> moves;  // the page's move at each tick, + toward the page's start
  int32_t thumb_after;
};

TEST(PageRepeat, ArrowsAccelerateFromTwoAndKeysFromOne) {
  // The thumb's top is 178 + 434 * scrolled / 1000, rounded. Scrolled by 65 it stands at 178 +
  // 28.21, so 206; the up arrow ends at -500 + 65 = -435, which gives 178 + 188.79, so 367.
  const RepeatCase cases[] = {
      {Move::DownArrow, 0, {-2, -3, -4, -5, -6, -7, -8, -9, -10, -11}, 206},  // 65 pixels
      {Move::DownKey, 0, {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10}, 202},     // 55 pixels
      {Move::UpArrow, -500, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 367},
      {Move::UpKey, -500, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 371},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(MoveName(c.held));
    PageProgram p(kTallPageHeight);
    // The thumb is put at the top whatever the offset, so the upward cases pass only if its place
    // is worked out anew from the page's.
    p.place(c.start_offset, kThumbTopmost);
    Hold(*p, c.held);
    p->advance_ms(kRepeatPeriodMs - 1);
    EXPECT_EQ(p.offset(), c.start_offset) << "the first tick comes one period after the press";
    p->advance_ms(1);
    int32_t expected = c.start_offset;
    for (size_t tick = 0; tick < c.moves.size(); ++tick) {
      // The first tick has already come from the two advances above.
      if (tick > 0) p->advance_ms(kRepeatPeriodMs);
      expected += c.moves[tick];
      EXPECT_EQ(p.offset(), expected) << "tick " << tick + 1;
    }
    EXPECT_EQ(p.thumb(), c.thumb_after);
    LetGo(*p, c.held);
    p->advance_ms(5 * kRepeatPeriodMs);
    EXPECT_EQ(p.offset(), expected) << "letting go stops the repeat";
    EXPECT_FALSE(p->form().Timer1->Enabled());
  }
}

// Arrow and keys share one repeat: the step has grown through 2, 3 and 4 when the Up key turns the
// direction, and it goes on with 5 and 6 the other way.
TEST(PageRepeat, AKeyReversesAHeldArrowWithoutResettingTheStepAndAnyKeyReleaseStopsIt) {
  struct Case {
    const char* name;
    int released_key;
  };
  const Case cases[] = {{"the Up key itself", kKeyUp}, {"Shift", kKeyShift}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageProgram p(kTallPageHeight);
    p.place(-500, kThumbTopmost);
    Hold(*p, Move::DownArrow);
    p->advance_ms(3 * kRepeatPeriodMs);
    EXPECT_EQ(p.offset(), -500 - 2 - 3 - 4);
    p->key_down(kKeyUp);
    p->advance_ms(kRepeatPeriodMs);
    EXPECT_EQ(p.offset(), -509 + 5);
    p->advance_ms(kRepeatPeriodMs);
    EXPECT_EQ(p.offset(), -504 + 6);
    // Releasing a key that had no part in the scrolling, such as Shift, stops the repeat just as
    // well.
    p->key_up(c.released_key);
    p->advance_ms(5 * kRepeatPeriodMs);
    EXPECT_EQ(p.offset(), -498) << "the arrow is still held, but the repeat has stopped";
    LetGo(*p, Move::DownArrow);
  }
}

// After three ticks of the Down key the next step would be 4. A second key keeps that count and at
// most turns the direction, while a press on an arrow starts again from the arrow's first step, 2.
TEST(PageRepeat, WhatASecondInputDoesToARunningKeyRepeat) {
  struct Case {
    const char* name;
    std::function<void(TestProgram&)> input;
    int32_t next_move;
  };
  const Case cases[] = {
      {"the Down key's auto-repeat keeps the step", [](TestProgram& p) { p.key_down(kKeyDown); }, -4},
      {"the Up key keeps the step and reverses", [](TestProgram& p) { p.key_down(kKeyUp); }, 4},
      {"the down arrow restarts the step", [](TestProgram& p) { p.press(kDownArrowX, kDownArrowY); }, -2},
      {"the up arrow restarts the step and reverses", [](TestProgram& p) { p.press(kUpArrowX, kUpArrowY); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageProgram p(kTallPageHeight);
    p.place(-500, kThumbTopmost);
    Hold(*p, Move::DownKey);
    p->advance_ms(3 * kRepeatPeriodMs);
    ASSERT_EQ(p.offset(), -500 - 1 - 2 - 3);
    // The input comes between two ticks, so that a timer restarted by it would tick half a period
    // late and be noticed.
    p->advance_ms(kRepeatPeriodMs / 2);
    c.input(*p);
    // The running timer keeps its period: the next tick comes on time.
    p->advance_ms(kRepeatPeriodMs / 2 - 1);
    EXPECT_EQ(p.offset(), -506);
    p->advance_ms(1);
    EXPECT_EQ(p.offset(), -506 + c.next_move);
  }
}

// Hiding the viewer keeps a repeat from starting but doesn't end one under way: the second tick
// still moves by 2, from -1 to -3, and the thumb goes to 178 + 1.3, so 179.
TEST(PageRepeat, ARunningRepeatGoesOnWhenTheViewerIsHidden) {
  PageProgram p(kTallPageHeight);
  Hold(*p, Move::DownKey);
  p->advance_ms(kRepeatPeriodMs);
  EXPECT_EQ(p.offset(), -1);
  p->form().Panel2->Hide();
  p->advance_ms(kRepeatPeriodMs);
  EXPECT_EQ(p.offset(), -3);
  EXPECT_EQ(p.thumb(), 179);
}

// A single move and where it must leave the page and the thumb.
struct MoveCase {
  Move move;
  int32_t start_offset;
  int32_t offset;
  int32_t thumb;
};

// Runs each case on a program of its own, so no step count or wheel remainder carries over from
// one to the next.
void CheckMoves(int page_height, const std::vector<MoveCase>& cases) {
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << MoveName(c.move) << " from " << c.start_offset);
    PageProgram p(page_height);
    // The thumb starts elsewhere, so that it must be put where it ends.
    p.place(c.start_offset, 400);
    Perform(*p, c.move);
    EXPECT_EQ(p.offset(), c.offset);
    EXPECT_EQ(p.thumb(), c.thumb);
  }
}

// The range is 0 to -1000, and a move that would pass an end stops on it: page-down from -900
// would reach -1110, and the arrow's first step of 2 from -999 would reach -1001. Away from the
// ends the thumb follows the page: -290 gives 178 + 125.86, so 304.
TEST(PageMoves, OnAPageTallerThanTheViewerStopAtEitherEnd) {
  CheckMoves(kTallPageHeight, {
                                  {Move::PageDown, 0, -210, 269},
                                  {Move::PageDown, -290, -500, 395},
                                  {Move::PageDown, -900, -1000, 612},
                                  {Move::PageUp, -100, 0, 178},
                                  {Move::PageUp, -500, -290, 304},
                                  {Move::WheelDown, 0, -60, 204},
                                  {Move::WheelDown, -980, -1000, 612},
                                  {Move::WheelUp, -30, 0, 178},
                                  {Move::WheelUp, -1000, -940, 586},
                                  {Move::DownArrow, -999, -1000, 612},
                                  {Move::UpKey, -1, 0, 178},
                              });
}

// The scroll range is zero here. The page stays at 0, yet the thumb, placed at 400 by CheckMoves,
// must still go back to the top.
TEST(PageMoves, OnAPageAsHighAsTheViewerNothingMoves) {
  std::vector<MoveCase> cases;
  for (Move m : {Move::DownArrow, Move::UpArrow, Move::DownKey, Move::UpKey, Move::PageDown, Move::PageUp,
                 Move::WheelDown, Move::WheelUp}) {
    cases.push_back({m, 0, 0, kThumbTopmost});
  }
  CheckMoves(kViewerHeight, cases);
}

// There is no way to stop between the two ends: even the Down key, whose first step on a tall page
// is one pixel, takes the page straight to +73, and a single upward move takes it back to 0.
TEST(PageMoves, APageShorterThanTheViewerSettlesAtTheViewersBottomOrTop) {
  // 400 pixels high: a scroll range of +73.
  CheckMoves(400, {
                      {Move::DownArrow, 0, 73, 612},
                      {Move::DownKey, 0, 73, 612},
                      {Move::PageDown, 0, 73, 612},
                      {Move::WheelDown, 0, 73, 612},
                      {Move::UpArrow, 73, 0, 178},
                      {Move::UpKey, 73, 0, 178},
                      {Move::PageUp, 73, 0, 178},
                      {Move::WheelUp, 73, 0, 178},
                  });
}

TEST(PageMoves, TheWheelMovesSixtyPixelsForEachWholeNotch) {
  // A notch is a delta of 120, negative toward the user. What is left of a notch is kept for the
  // next message: 180 moves one notch and leaves 60, the following 60 completes a second, and the
  // page goes from -500 to -380.
  struct Case {
    const char* name;
    std::vector<int> deltas;
    int32_t offset;
  };
  const Case cases[] = {
      {"one notch toward the user", {-120}, -560},
      {"three notches in one message", {-360}, -680},
      {"two half notches", {-60, -60}, -560},
      {"less than a notch", {-119}, -500},
      {"one notch away from the user", {120}, -440},
      {"a notch and a half away, then half a notch", {180, 60}, -380},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageProgram p(kTallPageHeight);
    p.place(-500, 395);
    for (int delta : c.deltas) p->wheel(delta);
    EXPECT_EQ(p.offset(), c.offset);
  }
}

TEST(PageMoves, NothingMovesWhileTheViewerIsHidden) {
  PageProgram p(kTallPageHeight);
  p.place(-500, 395);
  // Hidden after the page is placed, so the offset and thumb checked below are those set while it
  // was still shown.
  p->form().Panel2->Hide();
  for (Move m : {Move::DownArrow, Move::UpArrow, Move::DownKey, Move::UpKey, Move::PageDown, Move::PageUp,
                 Move::WheelDown, Move::WheelUp}) {
    SCOPED_TRACE(MoveName(m));
    Perform(*p, m);
    EXPECT_EQ(p.offset(), -500);
    EXPECT_EQ(p.thumb(), 395);
  }
  // The arrows and keys don't even start the repeat.
  Hold(*p, Move::DownArrow);
  // Checked while the arrow is still held, since letting go would stop the timer anyway.
  EXPECT_FALSE(p->form().Timer1->Enabled());
  LetGo(*p, Move::DownArrow);
  p->key_down(kKeyDown);
  EXPECT_FALSE(p->form().Timer1->Enabled());
  p->key_up(kKeyDown);
}

}  // namespace
}  // namespace page_viewer_testing
