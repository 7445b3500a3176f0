#pragma once

#include <cstdint>

#include "main_window/state_values.h"

// The entry list's position and selection: ListTop, the number of the first
// shown entry; ListShownTop, the ListTop the list's text was last built for;
// SelectedEntry, the opened entry whose line is marked (or one of the two
// values that mean none).
class EntryListState {
 public:
  int32_t ListTop() const { return list_top_; }
  int32_t ListShownTop() const { return list_shown_top_; }
  int32_t SelectedEntry() const { return selected_entry_; }

  // Whether the list's text must be built for the current ListTop.
  bool NeedsBuilding() const { return list_shown_top_ != list_top_; }
  void Built() { list_shown_top_ = list_top_; }

  // A category was chosen: its list is built anew from its first entry, with
  // nothing selected.
  void ChooseCategory() {
    list_shown_top_ = main_window::kListNotBuilt;
    selected_entry_ = main_window::kNoSelectionInCategory;
    list_top_ = 0;
  }
  // Another section was shown: nothing is selected, and the list stays.
  void LeaveSection() { selected_entry_ = main_window::kNoSelection; }

  void ScrollTo(int32_t list_top) { list_top_ = list_top; }
  void Select(int32_t entry) { selected_entry_ = entry; }

  // The picture viewer's stepping through a category of `count` entries,
  // wrapping around at either end.
  void SelectPrevious(int32_t count) {
    --selected_entry_;
    if (selected_entry_ < 0) selected_entry_ = count - 1;
  }
  void SelectNext(int32_t count) {
    ++selected_entry_;
    if (selected_entry_ > count - 1) selected_entry_ = 0;
  }

 private:
  int32_t list_top_ = 0;
  int32_t list_shown_top_ = main_window::kListNotBuilt;
  int32_t selected_entry_ = main_window::kNoSelection;
};
