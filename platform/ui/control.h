#pragma once

#include <functional>
#include <string>

#include "platform/codecs/bitmap.h"
#include "platform/system/event.h"
#include "platform/ui/geometry.h"

namespace ui {

class Form;
class Panel;

using MouseHandler = std::function<void(platform::MouseButton button, int x, int y)>;
using MoveHandler = std::function<void(int x, int y)>;
using NotifyHandler = std::function<void()>;

// A visible element of a form: an image, a label or a panel. Its position is
// relative to its parent (the form, or the panel that holds it). Every change
// that alters what is shown tells the form which area to redraw.
class Control {
 public:
  Control(Form& form, Panel* parent, std::string name);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  Form& OwnerForm() const { return form_; }
  Panel* Parent() const { return parent_; }
  virtual bool IsPanel() const { return false; }

  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width(); }
  int Height() const { return bounds_.height(); }
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  virtual void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible itself and inside visible parents: what the user can see and press.
  bool Showing() const;

  // The control's rectangle in window client coordinates.
  Rect ScreenRect() const;
  // Where the control may paint: its rectangle clipped by its parents.
  Rect VisibleRect() const;

  // Draws the control onto the window frame, limited to `clip` (client coordinates).
  virtual void Paint(platform::Bitmap& frame, const Rect& clip) const = 0;
  // Whether painting the control covers every pixel of `area` with its own,
  // so that nothing beneath it needs painting there.
  virtual bool CoversOpaquely(const Rect& /*area*/) const { return false; }

  MouseHandler OnMouseDown;
  MouseHandler OnMouseUp;
  MoveHandler OnMouseMove;
  NotifyHandler OnClick;

 protected:
  // Marks the control's current area for redrawing.
  void Invalidate() const;

 private:
  Form& form_;
  Panel* parent_;
  std::string name_;
  Rect bounds_;
  bool visible_ = true;
};

}  // namespace ui
