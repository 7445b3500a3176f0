#include "platform/ui/panel.h"

namespace ui {

void Panel::SetColor(uint32_t argb) {
  color_ = argb;
  Invalidate();
}

void Panel::Paint(platform::Bitmap& frame, const Rect& clip) const {
  Rect area = VisibleRect().intersect(clip).intersect(Rect{0, 0, frame.width, frame.height});
  if (area.empty()) return;
  for (int y = area.top; y < area.bottom; ++y) {
    uint32_t* row = frame.row(y);
    for (int x = area.left; x < area.right; ++x) row[x] = color_ | 0xFF000000u;
  }
  for (const Control* child : children_) {
    if (child->Visible()) child->Paint(frame, area);
  }
}

}  // namespace ui
