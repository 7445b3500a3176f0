#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/codecs/bitmap.h"
#include "platform/system/event.h"
#include "platform/system/media_controls.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/timer.h"

namespace ui {

class Application;

using KeyHandler = std::function<void(int key)>;
using MediaCommandHandler = std::function<void(platform::MediaCommand command)>;
using NowPlayingQuery = std::function<platform::NowPlaying()>;

// The window: a borderless client area holding images, labels and panels, and
// the timers. Images and labels stack in creation order (later above earlier);
// panels lie above all of them. Mouse events go to the topmost showing control
// under the pointer, or to the control that captured the pointer with a left
// press until its release. Keys and the wheel go to the form itself.
class Form {
 public:
  explicit Form(Application& app);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Application& App() const { return app_; }

  // Creates a control on the form or, with a parent, inside that panel.
  Image* AddImage(const std::string& name, Panel* parent = nullptr);
  Label* AddLabel(const std::string& name, Panel* parent = nullptr);
  Panel* AddPanel(const std::string& name);
  Timer* AddTimer(const std::string& name);
  // Every image, label and panel, in creation order (the order they stack in).
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  const std::vector<std::unique_ptr<Timer>>& Timers() const { return timers_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int ClientWidth() const { return frame_.width; }
  int ClientHeight() const { return frame_.height; }
  void SetPosition(int left, int top);
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  bool DoubleBuffered() const { return double_buffered_; }
  void SetDoubleBuffered(bool on) { double_buffered_ = on; }
  // The colour under everything, seen only where no control paints.
  void SetColor(uint32_t argb) { color_ = argb; }

  NotifyHandler OnCreate;
  NotifyHandler OnShow;
  NotifyHandler OnClose;
  KeyHandler OnKeyDown;
  KeyHandler OnKeyUp;
  NotifyHandler OnMouseWheelUp;
  NotifyHandler OnMouseWheelDown;
  // The system's media controls: their commands for the player (bringing
  // the window to the front is the form's own), and what they show of it.
  MediaCommandHandler OnMediaCommand;
  NowPlayingQuery OnNowPlaying;

  // Runs the close handler; closing the main form ends the event loop.
  void Close();
  bool Closed() const { return closed_; }
  bool Shown() const { return shown_; }
  // Shows the window: the backend opens it, then the show handler runs.
  void ShowWindow();

  // Input in client coordinates, as the event loop delivers it.
  void HandleEvent(const platform::Event& event);
  // The topmost showing control under the point, or null.
  Control* ControlAt(int x, int y) const;
  Control* Capture() const { return capture_; }
  // Ends a press without a release: the capturing control gets no release
  // and no click. A modal box that opens takes the pointer this way, since
  // the release then goes to the box.
  void CancelCapture() {
    capture_ = nullptr;
    pressed_ = nullptr;
  }

  // Painting: changes mark areas; Compose() redraws just those into the frame.
  void Invalidate(const Rect& area);
  bool NeedsRedraw() const { return !dirty_.empty(); }
  // Redraws what changed; returns the area redrawn (empty when nothing was).
  Rect Compose();
  // The areas redrawn since the last call, which the screen has yet to take.
  std::vector<Rect> TakeComposedAreas();
  // The composed window as the user sees it (composed first if anything changed).
  const platform::Bitmap& Frame();
  uint32_t ScreenPixel(int x, int y) { return Frame().pixel(x, y); }

 private:
  void MouseDown(platform::MouseButton button, int x, int y);
  void MouseUp(platform::MouseButton button, int x, int y);
  void MouseMove(int x, int y);
  void Wheel(int delta);
  void Run(const NotifyHandler& handler);
  void Paint(const Rect& area);
  // Adds an area to a list of separate areas, joining those it touches.
  static void AddArea(std::vector<Rect>& areas, Rect r);

  Application& app_;
  std::vector<std::unique_ptr<Control>> controls_;  // every control, creation order
  std::vector<Control*> top_level_;                 // the form's own, creation order
  std::vector<std::unique_ptr<Timer>> timers_;
  std::string caption_;
  int left_ = 0;
  int top_ = 0;
  bool double_buffered_ = false;
  uint32_t color_ = 0xFFF0F0F0u;
  bool closed_ = false;
  bool shown_ = false;
  Control* capture_ = nullptr;
  Control* pressed_ = nullptr;
  int wheel_carry_ = 0;
  platform::Bitmap frame_;
  // Areas still to redraw; kept apart so that a page scrolling in its panel and
  // a thumb moving beside it don't make one large area between them.
  std::vector<Rect> dirty_;
  // Areas redrawn but not yet presented, so that a present hands the backend
  // only what changed, however many composes came before it.
  std::vector<Rect> composed_;
};

}  // namespace ui
