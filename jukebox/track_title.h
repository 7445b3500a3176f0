#pragma once

#include <string>

#include "platform/ui/label.h"

namespace jukebox {

// The title's middle lies over the player panel's buttons, at this x, not at
// the screen's middle.
inline constexpr int kTitleMiddleX = 500;

// Shows `text` in the title label and centres the label on kTitleMiddleX. The
// label sizes itself to its text, so it is placed only after the text is set;
// half an odd width is truncated, so a label 31 pixels wide starts at 485.
void ShowTrackTitle(ui::Label& label, const std::string& text);

}  // namespace jukebox
