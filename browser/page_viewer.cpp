// The page viewer: one picture of any height at its natural size in the
// 640 × 473 panel, scrolled vertically by the arrows, the keys, the wheel and
// the thumb. A page is decoded once, by ShowPage; scrolling only moves the
// image within the panel, which clips it, so a tall page costs no more to
// scroll than a short one.
#include <algorithm>
#include <cstdint>

#include "main_window/form1.h"

using platform::MouseButton;

namespace {

// The values PageScrollDirection takes, as the page viewer has always
// numbered them: 1 toward the page's end, 2 toward its start. The entry
// list's direction (browser/list_scrolling.cpp) numbers them the other way
// round, so each set has names of its own.
constexpr int32_t kPageTowardEnd = 1;    // the page moves up
constexpr int32_t kPageTowardStart = 2;  // the page moves down

// An arrow press starts the repeat one step ahead of a key press, so the
// arrow's ticks move by 2, 3, 4, … pixels and a key's by 1, 2, 3, ….
constexpr int32_t kArrowFirstStep = 1;
constexpr int32_t kKeyFirstStep = 0;

constexpr int32_t kPageKeyMove = 210;
constexpr int32_t kWheelNotchMove = 60;


// The scroll range: negative when the page is taller than the viewer.
int32_t ScrollRange(const TForm1& form) { return form.Panel2->Height() - form.Image19->Height(); }

// The page thumb's conversions use the range's and the offset's magnitudes:
// the offset is never positive, and the range is positive for a page shorter
// than the viewer.
uint32_t Magnitude(int32_t value) {
  return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

// Only the bound on the side of the move is enforced, so a page shorter than
// the viewer (positive range) moved toward its end settles with its bottom on
// the viewer's bottom edge.
void MoveTowardEnd(TForm1& form, int32_t step) {
  form.Image19->SetTop(form.Image19->Top() - step);
  const int32_t range = ScrollRange(form);
  if (form.Image19->Top() < range) form.Image19->SetTop(range);
}

void MoveTowardStart(TForm1& form, int32_t step) {
  form.Image19->SetTop(form.Image19->Top() + step);
  if (form.Image19->Top() > 0) form.Image19->SetTop(0);
}

}  // namespace

void TForm1::ShowPage(const std::string& path) {
  Panel2->Show();
  Image19->SetAutoSize(true);
  Image19->SetLeft(0);
  Image19->SetTop(0);
  // On failure the loader's error ends this and the caller; the image keeps
  // its previous picture, now from its top.
  Image19->LoadFromFile(Magazine(), path);
  Image19->Show();
}

void TForm1::PageThumbToOffset() {
  Image19->SetTop(static_cast<int32_t>(-PageThumb.PositionForTop(Image21->Top(), Magnitude(ScrollRange(*this)))));
}

void TForm1::PageThumbToStart() { Image21->SetTop(PageThumb.Track().topmost); }

void TForm1::ScrollPageTo(int32_t row) {
  if (!Image19->Visible()) return;
  Image19->SetTop(-std::clamp(row, 0, std::max(0, -ScrollRange(*this))));
  PageOffsetToThumb();
}

void TForm1::PageOffsetToThumb() {
  Image21->SetTop(PageThumb.TopForPosition(Magnitude(Image19->Top()), Magnitude(ScrollRange(*this))));
}

// ---- The arrows: pressed with any button, they start the accelerating repeat ----

void TForm1::Image6MouseDown(MouseButton, int, int) {
  if (!Panel2->Visible()) return;
  PageScrollDirection = kPageTowardStart;
  PageScrollStep = kArrowFirstStep;
  Timer1->SetEnabled(true);
}

void TForm1::Image7MouseDown(MouseButton, int, int) {
  if (!Panel2->Visible()) return;
  PageScrollDirection = kPageTowardEnd;
  PageScrollStep = kArrowFirstStep;
  Timer1->SetEnabled(true);
}

void TForm1::Image6MouseUp(MouseButton, int, int) { Timer1->SetEnabled(false); }

void TForm1::Image7MouseUp(MouseButton, int, int) { Timer1->SetEnabled(false); }

// Once running, the repeat goes on even if the viewer is hidden meanwhile; it
// only needs a page to have been loaded.
void TForm1::Timer1Timer() {
  ++PageScrollStep;
  if (PageScrollDirection == kPageTowardEnd && Image19->Visible()) MoveTowardEnd(*this, PageScrollStep);
  if (PageScrollDirection == kPageTowardStart && Image19->Visible()) MoveTowardStart(*this, PageScrollStep);
  PageOffsetToThumb();
}

// ---- Keys ----

void TForm1::PageKeyDown(int key) {
  // Up and Down run the same repeat as the arrows. A repeat already running
  // (an arrow held, or the keyboard's own auto-repeat of this key) keeps its
  // step, so the acceleration goes on smoothly; only the direction follows
  // the key.
  if (Panel2->Visible() && (key == platform::kVkUp || key == platform::kVkDown)) {
    if (!Timer1->Enabled()) PageScrollStep = kKeyFirstStep;
    PageScrollDirection = key == platform::kVkUp ? kPageTowardStart : kPageTowardEnd;
    Timer1->SetEnabled(true);
  }
  // Page Up and Page Down move once a press.
  if (Panel2->Visible() && (key == platform::kVkPageUp || key == platform::kVkPageDown)) {
    if (Image19->Visible()) {
      if (key == platform::kVkPageUp) {
        MoveTowardStart(*this, kPageKeyMove);
      } else {
        MoveTowardEnd(*this, kPageKeyMove);
      }
    }
    PageOffsetToThumb();
  }
}

// Releasing any key stops the repeat, even one that an arrow started.
void TForm1::FormKeyUp(int) { Timer1->SetEnabled(false); }

// ---- The wheel: one call a notch, wherever the pointer is ----

void TForm1::FormMouseWheelDown() {
  if (!Panel2->Visible()) return;
  if (Image19->Visible()) MoveTowardEnd(*this, kWheelNotchMove);
  PageOffsetToThumb();
}

void TForm1::FormMouseWheelUp() {
  if (!Panel2->Visible()) return;
  if (Image19->Visible()) MoveTowardStart(*this, kWheelNotchMove);
  PageOffsetToThumb();
}

// ---- The thumb: pressed with any button, it follows the pointer every 10 ms ----

void TForm1::Image21MouseDown(MouseButton, int, int y) {
  PageThumb.Grab(y);
  Timer4->SetEnabled(true);
}

void TForm1::Image21MouseUp(MouseButton, int, int) {
  Timer4->SetEnabled(false);
  PageThumb.Release();
}

// One timer follows both thumbs, the page's and the entry list's.
void TForm1::Timer4Timer() {
  FollowPageThumb();
  FollowListThumb();
}

// The row of the thumb that was pressed stays under the pointer, within the
// thumb's travel.
void TForm1::FollowPageThumb() {
  if (!PageThumb.Dragging() || !Panel2->Visible()) return;
  int x = 0;
  int y = 0;
  Sys().GetCursorPos(x, y);
  Image21->SetTop(PageThumb.TopUnderPointer(y));
  PageThumbToOffset();
}
