/*
 * Keeps a control's bounds and visibility and tells the form what to redraw when they change.
 * Bounds are relative to the parent, so walks up the parent chain yield client coordinates,
 * clipping and effective visibility.
 */
#include "platform/ui/control.h"

#include "platform/ui/form.h"
#include "platform/ui/panel.h"

namespace ui {

Control::Control(Form& form, Panel* parent, std::string name)
    : form_(form), parent_(parent), name_(std::move(name)) {}

void Control::SetBounds(int left, int top, int width, int height) {
  Rect next = Rect::FromSize(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
  if (next.left == bounds_.left && next.top == bounds_.top && next.right == bounds_.right &&
      next.bottom == bounds_.bottom) {
    return;
  }
  // Invalidated before and after the assignment, so that both the old and the new area are
  // redrawn.
  Invalidate();
  bounds_ = next;
  Invalidate();
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Bypasses Invalidate, which would skip a control just hidden and leave its picture on the
  // frame.
  form_.Invalidate(VisibleRect());
}

bool Control::Showing() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

Rect Control::ScreenRect() const {
  int x = bounds_.left;
  int y = bounds_.top;
  // Left 5 in a panel at 10, itself in one at 100, gives x = 115.
  for (const Panel* p = parent_; p != nullptr; p = p->Parent()) {
    x += p->Left();
    y += p->Top();
  }
  return Rect::FromSize(x, y, Width(), Height());
}

Rect Control::VisibleRect() const {
  Rect r = ScreenRect();
  for (const Panel* p = parent_; p != nullptr; p = p->Parent()) r = r.intersect(p->ScreenRect());
  return r;
}

void Control::Invalidate() const {
  if (Showing()) form_.Invalidate(VisibleRect());
}

}  // namespace ui
