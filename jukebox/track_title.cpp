/*
 * Captions a label, then derives its left edge from the resulting width.
 */
#include "jukebox/track_title.h"

namespace jukebox {

void ShowTrackTitle(ui::Label& label, const std::string& text) {
  label.SetCaption(text);
  label.SetLeft(kTitleMiddleX - label.Width() / 2);
}

}  // namespace jukebox
