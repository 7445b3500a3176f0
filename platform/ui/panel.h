#pragma once

#include <vector>

#include "platform/ui/control.h"

namespace ui {

// A window of its own inside the form: it always lies above every image and
// label of the form, paints its colour and holds child controls, which it
// clips to its rectangle.
class Panel : public Control {
 public:
  using Control::Control;

  bool IsPanel() const override { return true; }
  uint32_t Color() const { return color_; }
  void SetColor(uint32_t argb);
  bool DoubleBuffered() const { return double_buffered_; }
  void SetDoubleBuffered(bool on) { double_buffered_ = on; }

  // Children in creation order; later ones lie above earlier ones.
  const std::vector<Control*>& Children() const { return children_; }
  void AddChild(Control* child) { children_.push_back(child); }

  void Paint(platform::Bitmap& frame, const Rect& clip) const override;

 private:
  uint32_t color_ = 0xFF000000u;
  bool double_buffered_ = false;
  std::vector<Control*> children_;
};

}  // namespace ui
