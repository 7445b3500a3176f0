/*
 * Owns the window's controls, routes input to them and redraws just the parts that changed.
 * HandleEvent() sends mouse events to the capturing control or the one under the pointer, and keys
 * and wheel notches to the form's own handlers, which run through the application's Guard().
 * Changes collect in dirty_; Compose() paints them into frame_ and records them in composed_ until
 * TakeComposedAreas() hands them on. Ownership lies in controls_, while top_level_, capture_ and
 * pressed_ are plain pointers into it.
 */
#include "platform/ui/form.h"

#include <algorithm>

#include "platform/ui/application.h"

namespace ui {

namespace {
// Windows reports the wheel in units of 120 per notch.
constexpr int kWheelDeltaPerNotch = 120;
// Beyond this many separate areas to redraw, new ones join the last.
constexpr size_t kMostDirtyAreas = 8;

// Equal edges count, so areas that merely adjoin are joined too: one ending at x = 10 touches one
// starting at x = 10, though they share no pixel.
bool Touch(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
}  // namespace

Form::Form(Application& app) : app_(app) {}

Form::~Form() = default;

Image* Form::AddImage(const std::string& name, Panel* parent) {
  auto image = std::make_unique<Image>(*this, parent, name);
  Image* raw = image.get();
  controls_.push_back(std::move(image));
  // A control in a panel stays out of top_level_, so hit tests and painting reach it through its
  // panel; the form owns it either way.
  if (parent != nullptr) parent->AddChild(raw); else top_level_.push_back(raw);
  return raw;
}

Label* Form::AddLabel(const std::string& name, Panel* parent) {
  auto label = std::make_unique<Label>(*this, parent, name);
  Label* raw = label.get();
  controls_.push_back(std::move(label));
  if (parent != nullptr) parent->AddChild(raw); else top_level_.push_back(raw);
  return raw;
}

Panel* Form::AddPanel(const std::string& name) {
  auto panel = std::make_unique<Panel>(*this, nullptr, name);
  Panel* raw = panel.get();
  controls_.push_back(std::move(panel));
  top_level_.push_back(raw);
  return raw;
}

Timer* Form::AddTimer(const std::string& name) {
  timers_.push_back(std::make_unique<Timer>(*this, name));
  return timers_.back().get();
}

void Form::SetPosition(int left, int top) {
  left_ = left;
  top_ = top;
  if (shown_) app_.Backend().window.move_window(left_, top_, frame_.width, frame_.height);
}

void Form::SetClientWidth(int width) {
  if (width == frame_.width) return;
  // The new bitmap holds none of the old pixels, so the whole client area has to be drawn again.
  frame_ = platform::Bitmap(width, frame_.height);
  Invalidate(Rect{0, 0, frame_.width, frame_.height});
  if (shown_) app_.Backend().window.move_window(left_, top_, frame_.width, frame_.height);
}

void Form::SetClientHeight(int height) {
  if (height == frame_.height) return;
  frame_ = platform::Bitmap(frame_.width, height);
  Invalidate(Rect{0, 0, frame_.width, frame_.height});
  if (shown_) app_.Backend().window.move_window(left_, top_, frame_.width, frame_.height);
}

void Form::Run(const NotifyHandler& handler) {
  if (handler) app_.Guard(handler);
}

void Form::Close() {
  if (closed_) return;
  Run(OnClose);
  closed_ = true;
}

void Form::ShowWindow() {
  if (shown_) return;
  // Set before the show handler runs, so a nested ShowWindow() returns at once and a move made in
  // the handler reaches the window, which is open by then.
  shown_ = true;
  app_.Backend().window.show_window(app_.Title(), left_, top_, frame_.width, frame_.height);
  Run(OnShow);
}

Control* Form::ControlAt(int x, int y) const {
  // Panels lie above every image and label; within each group, later above earlier.
  for (int pass = 0; pass < 2; ++pass) {
    const bool panels = pass == 0;
    for (auto it = top_level_.rbegin(); it != top_level_.rend(); ++it) {
      Control* c = *it;
      if (c->IsPanel() != panels || !c->Visible() || !c->ScreenRect().contains(x, y)) continue;
      if (panels) {
        const auto& children = static_cast<Panel*>(c)->Children();
        for (auto ch = children.rbegin(); ch != children.rend(); ++ch) {
          if ((*ch)->Visible() && (*ch)->VisibleRect().contains(x, y)) return *ch;
        }
      }
      // A panel takes any point that none of its children takes, so controls beneath it get no
      // mouse events there.
      return c;
    }
  }
  return nullptr;
}

void Form::HandleEvent(const platform::Event& e) {
  switch (e.kind) {
    case platform::EventKind::MouseDown: MouseDown(e.button, e.x, e.y); break;
    case platform::EventKind::MouseUp: MouseUp(e.button, e.x, e.y); break;
    case platform::EventKind::MouseMove: MouseMove(e.x, e.y); break;
    case platform::EventKind::Wheel: Wheel(e.wheel_delta); break;
    case platform::EventKind::KeyDown:
      if (OnKeyDown) app_.Guard([&] { OnKeyDown(e.key); });
      break;
    case platform::EventKind::KeyUp:
      if (OnKeyUp) app_.Guard([&] { OnKeyUp(e.key); });
      break;
    // A close request, from the window manager or the system, closes the
    // window as the program's own exit does.
    case platform::EventKind::Quit: Close(); break;
    // Drawn whole again, every area counts as changed for the screen.
    case platform::EventKind::FrameLost: Invalidate({0, 0, ClientWidth(), ClientHeight()}); break;
    case platform::EventKind::Media:
      if (e.media == platform::MediaCommand::Raise) {
        app_.Backend().window.raise_window();
      } else if (OnMediaCommand) {
        app_.Guard([&] { OnMediaCommand(e.media); });
      }
      break;
  }
}

void Form::MouseDown(platform::MouseButton button, int x, int y) {
  Control* target = capture_ != nullptr ? capture_ : ControlAt(x, y);
  if (target == nullptr) return;
  if (button == platform::MouseButton::Left) {
    // Only the left button captures. Until its release, presses of other buttons also go to the
    // capturing control, wherever the pointer is.
    capture_ = target;
    pressed_ = target;
  }
  Rect r = target->ScreenRect();
  // Handlers get coordinates relative to the control's corner. Under capture these can be negative
  // or beyond its size: with the control at x = 100 and the pointer at 90, the handler gets -10.
  if (target->OnMouseDown) app_.Guard([&] { target->OnMouseDown(button, x - r.left, y - r.top); });
}

void Form::MouseUp(platform::MouseButton button, int x, int y) {
  Control* target = capture_ != nullptr ? capture_ : ControlAt(x, y);
  const bool left = button == platform::MouseButton::Left;
  // The press is remembered locally for the click test, because capture ends before any handler
  // runs; a handler that looks at Capture() finds it already released.
  Control* pressed = pressed_;
  if (left) {
    capture_ = nullptr;
    pressed_ = nullptr;
  }
  if (target == nullptr) return;
  Rect r = target->ScreenRect();
  // The release handler runs before the click and may move or hide controls, so the click test
  // looks up the control under the point afresh.
  if (target->OnMouseUp) app_.Guard([&] { target->OnMouseUp(button, x - r.left, y - r.top); });
  // A click is a left press and release on the same control, released over it.
  if (left && pressed == target && ControlAt(x, y) == target && target->OnClick) app_.Guard(target->OnClick);
}

void Form::MouseMove(int x, int y) {
  Control* target = capture_ != nullptr ? capture_ : ControlAt(x, y);
  if (target == nullptr || !target->OnMouseMove) return;
  Rect r = target->ScreenRect();
  app_.Guard([&] { target->OnMouseMove(x - r.left, y - r.top); });
}

void Form::Wheel(int delta) {
  // Each full notch of 120 in one direction gives one call; the rest carries over.
  wheel_carry_ += delta;
  // Two deltas of 80 make 160: one call up, with 40 kept. A delta of -160 then brings the carry to
  // -120: one call down, with nothing left.
  while (wheel_carry_ >= kWheelDeltaPerNotch) {
    wheel_carry_ -= kWheelDeltaPerNotch;
    Run(OnMouseWheelUp);
  }
  while (wheel_carry_ <= -kWheelDeltaPerNotch) {
    wheel_carry_ += kWheelDeltaPerNotch;
    Run(OnMouseWheelDown);
  }
}

void Form::Invalidate(const Rect& area) {
  // Clipped to the frame; an area wholly outside it is dropped and causes no redraw.
  Rect r = area.intersect(Rect{0, 0, frame_.width, frame_.height});
  if (!r.empty()) AddArea(dirty_, r);
}

void Form::AddArea(std::vector<Rect>& areas, Rect r) {
  // Join every area it touches, until it touches none.
  for (size_t i = 0; i < areas.size();) {
    if (Touch(areas[i], r)) {
      r = r.unite(areas[i]);
      areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
      // The grown area may now touch ones already passed over, so the search starts again.
      i = 0;
    } else {
      ++i;
    }
  }
  if (areas.size() >= kMostDirtyAreas) {
    // The joined area may overlap others in the list; that costs some repeated painting but loses
    // no change.
    areas.back() = areas.back().unite(r);
  } else {
    areas.push_back(r);
  }
}

void Form::Paint(const Rect& area) {
  // An area inside the topmost shown panel that holds it shows that panel
  // alone: panels are opaque and lie above everything else.
  for (auto it = top_level_.rbegin(); it != top_level_.rend(); ++it) {
    const Control* c = *it;
    if (!c->IsPanel() || !c->Visible()) continue;
    Rect r = c->ScreenRect();
    if (r.intersect(area).empty()) continue;
    if (r.left <= area.left && r.top <= area.top && r.right >= area.right && r.bottom >= area.bottom) {
      c->Paint(frame_, area);
      return;
    }
    break;  // a panel covers only part of the area: paint everything
  }
  // Nothing beneath the topmost image that covers the whole area needs painting.
  size_t first = top_level_.size();
  // Searches from the top down and stops with `first` one past the covering image, or at 0 if
  // there is none. With five controls and the cover at index 3, it stops at 4; the decrement below
  // makes that 3, so 3 and 4 are painted.
  while (first > 0) {
    const Control* c = top_level_[first - 1];
    if (!c->IsPanel() && c->Visible() && c->CoversOpaquely(area)) break;
    --first;
  }
  // With no cover, the form's colour goes down first, so that old pixels don't show through gaps
  // and transparent images.
  if (first == 0) {
    for (int y = area.top; y < area.bottom; ++y) {
      std::fill(frame_.row(y) + area.left, frame_.row(y) + area.right, color_);
    }
  } else {
    --first;
  }
  for (size_t i = first; i < top_level_.size(); ++i) {
    const Control* c = top_level_[i];
    if (!c->IsPanel() && c->Visible()) c->Paint(frame_, area);
  }
  // Panels come last whatever their creation order, which keeps the picture in step with the order
  // ControlAt() tests.
  for (const Control* c : top_level_) {
    if (c->IsPanel() && c->Visible()) c->Paint(frame_, area);
  }
}

Rect Form::Compose() {
  Rect redrawn;
  std::vector<Rect> areas;
  // Taking the list first leaves dirty_ empty, so an area marked while painting waits for the next
  // call and doesn't disturb this loop.
  areas.swap(dirty_);
  for (const Rect& area : areas) {
    Paint(area);
    // The result is one bounding rectangle and may include pixels between areas that weren't
    // redrawn; composed_ keeps the areas apart.
    redrawn = redrawn.unite(area);
    AddArea(composed_, area);
  }
  return redrawn;
}

std::vector<Rect> Form::TakeComposedAreas() {
  std::vector<Rect> areas;
  areas.swap(composed_);
  return areas;
}

const platform::Bitmap& Form::Frame() {
  // Leaves composed_ filled, so reading the frame doesn't take areas away from the next present.
  Compose();
  return frame_;
}

}  // namespace ui
