#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/system/clock.h"
#include "platform/system/display_modes.h"
#include "platform/system/window_system.h"

namespace platform {

class WebBoxWindow;
class WebPage;

// The machine as a web page offers it (through WebPage): the page's clock,
// its one canvas and the input the page hands over. Sound is the page's own
// (WebAudio).
//
// A page must hand control back to the browser after every round, so
// wait_event never waits (can_wait is false) and message boxes are drawn
// into the frame, over the main window's picture, since a page has one
// canvas. The page scales the frame to the page (sharp or filling it) and
// maps the pointer back into frame coordinates before handing it over. The
// display's mode is the page's own and cannot be switched.
class WebBackend : public Clock, public WindowSystem, public DisplayModes {
 public:
  // How a round waits for input. Stepped: it never waits, and the page runs
  // one round at a time. Sleeping: it sleeps in the browser until input comes
  // or the time is up, which needs a program built with Emscripten's
  // ASYNCIFY (kept to measure the two against each other).
  enum class Waiting { Stepped, Sleeping };

  explicit WebBackend(WebPage& page, Waiting waiting = Waiting::Stepped);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // Input from the page, in frame coordinates; taken by the next rounds.
  void push_event(const Event& event);
  bool has_pending_events() const { return !events_.empty(); }

  // Clock
  uint32_t tick_count() override;
  // WindowSystem
  std::optional<Event> wait_event(uint32_t timeout_ms) override;
  bool can_wait() const override { return waiting_ == Waiting::Sleeping; }
  ScreenMode screen_mode() const override { return ScreenMode::Desktop; }
  void show_window(const std::string& title, int left, int top, int width, int height) override;
  void move_window(int left, int top, int width, int height) override;
  void present(const uint32_t* pixels, int width, int height, std::span<const FrameArea> changed) override;
  std::unique_ptr<BoxWindow> open_box(const BoxRequest& request) override;
  void cursor_position(int& x, int& y) override;
  // DisplayModes: the page's size is the display; a page never switches it.
  DisplayMode current_display_mode() override;
  std::vector<DisplayMode> display_modes() override;
  bool change_display_mode(const DisplayModeRequest&) override { return false; }

  // Called by a box's window: its picture changed, or it closed.
  void box_changed(const WebBoxWindow& box);
  void box_closed(const WebBoxWindow& box);

 private:
  // Puts the main frame with the open box over it into the canvas, within `area`.
  void Show(const FrameArea& area);

  WebPage& page_;
  Waiting waiting_;
  std::deque<Event> events_;
  int cursor_x_ = 0;
  int cursor_y_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> frame_;        // the main window's last frame, 0xAARRGGBB
  std::vector<uint8_t> shown_;         // what the canvas shows, as the page's RGBA bytes
  const WebBoxWindow* box_ = nullptr;  // the box drawn over the frame, if one is open
  bool box_pressed_ = false;           // a press on the box holds the pointer till let go
  uint32_t last_box_id_ = 0;
};

}  // namespace platform
