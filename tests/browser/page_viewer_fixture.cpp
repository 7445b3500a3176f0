/*
 * Builds a magazine with one information page, starts the program on it and turns each way of
 * scrolling into input events. Perform carries out one complete scroll; for the arrows and the Up
 * and Down keys it goes through Hold and LetGo, which can also be called separately to keep the
 * input down longer.
 */
#include "tests/browser/page_viewer_fixture.h"

#include <gtest/gtest.h>

namespace page_viewer_testing {

// PositionPicture takes the width first, the reverse of this constructor's order. The page is
// written before the program is created on the folder. The EXPECTs only record a failure, so the
// test body still runs after a failed start.
PageProgram::PageProgram(int page_height, int page_width) {
  folder_.write_png("quorvel.png", testing_support::PositionPicture(page_width, page_height));
  program_ = std::make_unique<testing_support::TestProgram>(folder_.path());
  EXPECT_TRUE(program_->start());
  EXPECT_TRUE(program_->messages().empty());
}

void PageProgram::place(int32_t offset, int32_t thumb) {
  program_->form().Image19->SetTop(offset);
  program_->form().Image21->SetTop(thumb);
}

const char* MoveName(Move move) {
  switch (move) {
    case Move::DownArrow: return "down arrow";
    case Move::UpArrow: return "up arrow";
    case Move::DownKey: return "Down key";
    case Move::UpKey: return "Up key";
    case Move::PageDown: return "Page Down";
    case Move::PageUp: return "Page Up";
    case Move::WheelDown: return "wheel toward the user";
    case Move::WheelUp: return "wheel away from the user";
  }
  return "";
}

void Hold(testing_support::TestProgram& p, Move move) {
  switch (move) {
    case Move::DownArrow: p.press(kDownArrowX, kDownArrowY); break;
    case Move::UpArrow: p.press(kUpArrowX, kUpArrowY); break;
    case Move::DownKey: p.key_down(kKeyDown); break;
    case Move::UpKey: p.key_down(kKeyUp); break;
    // FAIL() returns from this function alone; the caller carries on with its next statement.
    default: FAIL() << MoveName(move) << " is not held";
  }
}

void LetGo(testing_support::TestProgram& p, Move move) {
  switch (move) {
    case Move::DownArrow: p.release(kDownArrowX, kDownArrowY); break;
    case Move::UpArrow: p.release(kUpArrowX, kUpArrowY); break;
    case Move::DownKey: p.key_up(kKeyDown); break;
    case Move::UpKey: p.key_up(kKeyUp); break;
    default: FAIL() << MoveName(move) << " is not held";
  }
}

void Perform(testing_support::TestProgram& p, Move move) {
  switch (move) {
    case Move::DownArrow:
    case Move::UpArrow:
    case Move::DownKey:
    case Move::UpKey:
      Hold(p, move);
      // The repeat tick has to come while the input is still down, so the clock moves between Hold
      // and LetGo.
      p.advance_ms(kRepeatPeriodMs);
      LetGo(p, move);
      break;
    case Move::PageDown:
      p.key_down(kKeyPageDown);
      p.key_up(kKeyPageDown);
      break;
    case Move::PageUp:
      p.key_down(kKeyPageUp);
      p.key_up(kKeyPageUp);
      break;
    case Move::WheelDown: p.wheel(-kWheelNotch); break;
    case Move::WheelUp: p.wheel(kWheelNotch); break;
  }
}

uint32_t ViewerPixel(testing_support::TestProgram& p, int x, int y) { return p.pixel(kPageViewerLeft + x, kPageViewerTop + y); }

}  // namespace page_viewer_testing
