// Scrolling the entry list: its two arrows move it a line every 100 ms while
// held, and its thumb, dragged, moves it to the matching place. The arrows act
// only on lists longer than ten entries, the thumb on lists longer than eight.
#include "main_window/form1.h"

#include <algorithm>

using platform::MouseButton;

namespace {

// The values ListScrollDirection takes, as the entry list has always
// numbered them: 1 toward the list's start, 2 toward its end. The page
// viewer's direction (browser/page_viewer.cpp) numbers them the other way
// round, so each set has names of its own.
constexpr int32_t kListTowardStart = 1;  // ListTop decreases
constexpr int32_t kListTowardEnd = 2;    // ListTop increases

// The arrows leave lists of up to ten entries alone; the thumb only those of
// up to eight, which don't scroll at all.
constexpr int32_t kMostEntriesArrowsIgnore = 10;
constexpr int32_t kMostEntriesThumbIgnores = kListShownLines;

// The list thumb's span: the ListTop at which the last entry is on the last
// shown line. The thumb only moves the list with more than eight entries.
uint32_t ScrollableLines(const TForm1& form) {
  return static_cast<uint32_t>(form.FileListBox1->Count() - kListShownLines);
}

}  // namespace

// ---- The arrows: pressed with any button while the list is shown ----

void TForm1::Image16MouseDown(MouseButton, int, int) {
  if (!Label2->Visible()) return;
  ListScrollDirection = kListTowardStart;
  Timer3->SetEnabled(true);
}

void TForm1::Image17MouseDown(MouseButton, int, int) {
  if (!Label2->Visible()) return;
  ListScrollDirection = kListTowardEnd;
  Timer3->SetEnabled(true);
}

void TForm1::Image16MouseUp(MouseButton, int, int) { Timer3->SetEnabled(false); }

void TForm1::Image17MouseUp(MouseButton, int, int) { Timer3->SetEnabled(false); }

// One line a tick, without acceleration; at either end the ticks go on
// without moving, and the list isn't rebuilt then.
void TForm1::Timer3Timer() {
  const int32_t count = FileListBox1->Count();
  if (count <= kMostEntriesArrowsIgnore) return;
  const int32_t top = EntryList.ListTop();
  if (ListScrollDirection == kListTowardStart && top > 0) EntryList.ScrollTo(top - 1);
  if (ListScrollDirection == kListTowardEnd && top < count - kListShownLines) EntryList.ScrollTo(top + 1);
  RefreshEntryList();
  ListTopToThumb();
}

// ---- A swipe: the list follows a finger line by line ----

// Within the thumb's bounds: only lists longer than the shown lines move.
void TForm1::ScrollEntryListBy(int32_t lines) {
  const int32_t count = FileListBox1->Count();
  if (!Label2->Visible() || count <= kMostEntriesThumbIgnores) return;
  const int32_t top = std::clamp(EntryList.ListTop() + lines, 0, count - kListShownLines);
  if (top == EntryList.ListTop()) return;
  EntryList.ScrollTo(top);
  RefreshEntryList();
  ListTopToThumb();
}

void TForm1::ShowEntryInList(int32_t n) {
  const int32_t count = FileListBox1->Count();
  if (count <= kMostEntriesThumbIgnores || (n >= EntryList.ListTop() && n < EntryList.ListTop() + kListShownLines)) {
    return;
  }
  EntryList.ScrollTo(std::clamp(n, 0, count - kListShownLines));
  RefreshEntryList();
  ListTopToThumb();
}

// ---- The thumb: pressed with any button, it follows the pointer every 10 ms ----

void TForm1::Image24MouseDown(MouseButton, int, int y) {
  ListThumb.Grab(y);
  Timer4->SetEnabled(true);
}

void TForm1::Image24MouseUp(MouseButton, int, int) {
  Timer4->SetEnabled(false);
  ListThumb.Release();
}

// The row of the thumb that was pressed stays under the pointer, within the
// thumb's travel. Runs in Timer4's tick after the page thumb's half.
void TForm1::FollowListThumb() {
  if (!ListThumb.Dragging() || !Label2->Visible() || FileListBox1->Count() <= kMostEntriesThumbIgnores) return;
  int x = 0;
  int y = 0;
  Sys().GetCursorPos(x, y);
  Image24->SetTop(ListThumb.TopUnderPointer(y));
  ListThumbToTop();
}

void TForm1::ListThumbToStart() { Image24->SetTop(ListThumb.Track().topmost); }

void TForm1::ListThumbToTop() {
  EntryList.ScrollTo(static_cast<int32_t>(ListThumb.PositionForTop(Image24->Top(), ScrollableLines(*this))));
  RefreshEntryList();
}

// Only reached from the arrows, that is with more than ten entries, so the
// division inside never is by zero.
void TForm1::ListTopToThumb() {
  Image24->SetTop(ListThumb.TopForPosition(static_cast<uint32_t>(EntryList.ListTop()), ScrollableLines(*this)));
}
