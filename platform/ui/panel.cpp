/*
 * Paints a panel and its visible children from back to front, starting at the topmost child that
 * hides everything below it.
 */
#include "platform/ui/panel.h"

#include <algorithm>

namespace ui {

void Panel::SetColor(uint32_t argb) {
  color_ = argb;
  Invalidate();
}

void Panel::Paint(platform::Bitmap& frame, const Rect& clip) const {
  Rect area = VisibleRect().intersect(clip).intersect(Rect{0, 0, frame.width, frame.height});
  if (area.empty()) return;
  // Nothing beneath the topmost child that covers the whole area needs painting.
  size_t first = children_.size();
  while (first > 0 && !(children_[first - 1]->Visible() && children_[first - 1]->CoversOpaquely(area))) --first;
  // Here first is one past the covering child, or 0 if there is none. Only then is the panel's own
  // colour filled in; otherwise stepping back makes painting start with the covering child.
  if (first == 0) {
    for (int y = area.top; y < area.bottom; ++y) {
      std::fill(frame.row(y) + area.left, frame.row(y) + area.right, color_ | 0xFF000000u);
    }
  } else {
    --first;
  }
  for (size_t i = first; i < children_.size(); ++i) {
    if (children_[i]->Visible()) children_[i]->Paint(frame, area);
  }
}

}  // namespace ui
