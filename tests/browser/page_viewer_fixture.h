#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/layout_points.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace page_viewer_testing {

// The viewer's area in the window and the scroll bar's hit areas, from the
// layout table.
inline constexpr int kPageViewerLeft = layout::Control("Panel2").left;
inline constexpr int kPageViewerTop = layout::Control("Panel2").top;
inline constexpr int kUpArrowX = testing_support::MiddleX("Image6");
inline constexpr int kUpArrowY = testing_support::MiddleY("Image6");
inline constexpr int kDownArrowX = testing_support::MiddleX("Image7");
inline constexpr int kDownArrowY = testing_support::MiddleY("Image7");
inline constexpr int kThumbX = testing_support::MiddleX("Image21");
inline constexpr int kThumbTopmost = kPageThumbTrack.topmost;
inline constexpr int kThumbBottommost = kPageThumbTrack.bottommost();

inline constexpr uint32_t kRepeatPeriodMs = layout::Timer("Timer1").interval;
inline constexpr uint32_t kFollowPeriodMs = layout::Timer("Timer4").interval;

inline constexpr int kKeyShift = 16;
inline constexpr int kKeyPageUp = platform::kVkPageUp;
inline constexpr int kKeyPageDown = platform::kVkPageDown;
inline constexpr int kKeyUp = platform::kVkUp;
inline constexpr int kKeyDown = platform::kVkDown;
inline constexpr int kWheelNotch = 120;

// A page 1473 pixels high: a scroll range of -1000.
inline constexpr int kTallPageHeight = 1473;

// A magazine whose information page is a position picture of the given size,
// and the program started on it.
class PageProgram {
 public:
  explicit PageProgram(int page_height, int page_width = kViewerWidth);

  testing_support::TestProgram& operator*() { return *program_; }
  testing_support::TestProgram* operator->() { return program_.get(); }
  const testing_support::TempFolder& folder() const { return folder_; }

  int32_t offset() { return program_->form().Image19->Top(); }
  int32_t thumb() { return program_->form().Image21->Top(); }
  // Puts the page and the thumb somewhere, as earlier scrolling would have.
  void place(int32_t offset, int32_t thumb);

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<testing_support::TestProgram> program_;
};

// The ways of scrolling, each done once: an arrow or key held for exactly one
// repeat tick, one press of a page key, one wheel notch.
enum class Move { DownArrow, UpArrow, DownKey, UpKey, PageDown, PageUp, WheelDown, WheelUp };
const char* MoveName(Move move);
void Perform(testing_support::TestProgram& p, Move move);

// Starting and ending a held arrow or Up/Down key.
void Hold(testing_support::TestProgram& p, Move move);
void LetGo(testing_support::TestProgram& p, Move move);

// The window's pixel at a place of the viewer.
uint32_t ViewerPixel(testing_support::TestProgram& p, int x, int y);

}  // namespace page_viewer_testing
