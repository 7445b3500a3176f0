#pragma once

#include <cstdint>

// Values of the main window's state variables that the behaviours and start-up share.
namespace main_window {

// CurrentSection. MUSIC is 1 and ASCII 2, although ASCII stands first in the
// top menu; 0 until the first section button is clicked.
inline constexpr int32_t kNoSection = 0;
inline constexpr int32_t kMusic = 1;
inline constexpr int32_t kAscii = 2;
inline constexpr int32_t kHires = 3;
inline constexpr int32_t kInformation = 4;

// SelectedEntry when nothing is selected: 666 after start-up and after a
// section switch, -1 after a category choice. Neither marks a line; only 666
// stops HighlightSelectedEntry before it repaints the list.
inline constexpr int32_t kNoSelection = 666;
inline constexpr int32_t kNoSelectionInCategory = -1;

// ListShownTop when the list text must be built anew.
inline constexpr int32_t kListNotBuilt = -1;

}  // namespace main_window
