#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/system/event.h"
#include "platform/system/screen_mode.h"

namespace platform {

// A rectangle of a frame's pixels: left/top inclusive, right/bottom exclusive.
struct FrameArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

enum class MessageIcon { None, Error };

// What a message box's window is opened with: its caption and size; its text
// and icon travel along for backends that record what was shown.
struct BoxRequest {
  std::string caption;
  std::string text;
  MessageIcon icon = MessageIcon::None;
  int width = 0;
  int height = 0;
};

// A message box's window, open until destroyed. The toolkit paints it; input
// for it arrives through wait_event with Event::window set to its id.
class BoxWindow {
 public:
  virtual ~BoxWindow() = default;
  // Never 0, which names the main window.
  virtual uint32_t id() const = 0;
  // Shows a picture of 0xAARRGGBB pixels, the window's size, row-major.
  virtual void present(const uint32_t* pixels, int width, int height) = 0;
};

// The program's windows and what comes from them: the main window and its
// frames, message boxes, keyboard and mouse input, the pointer.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Waits at most timeout_ms for the next input event. Nothing when the time
  // is up, or when something that is not input woke the wait (the event loop
  // then does its round early). A backend that cannot block answers at once.
  virtual std::optional<Event> wait_event(uint32_t timeout_ms) = 0;
  // False where the program must hand control back after every round (a
  // browser's page): then no loop may nest, and message boxes run on the
  // main loop's rounds instead of a loop of their own.
  virtual bool can_wait() const { return true; }

  // How the main window meets the screen, fixed for the backend's life. Only
  // a Switched window asks for display-mode changes; the others get none.
  virtual ScreenMode screen_mode() const = 0;

  // Shows the main window: Switched, borderless with a client area of width
  // x height at (left, top); Desktop, covering the screen with the frame
  // scaled up; Window, decorated and of that size where the window manager
  // puts it. Moving applies what the mode lets the program choose.
  virtual void show_window(const std::string& title, int left, int top, int width, int height) = 0;
  virtual void move_window(int left, int top, int width, int height) = 0;
  // Brings the main window to the front and gives it the keyboard, as the
  // window manager allows; nothing where windows have no order.
  virtual void raise_window() {}

  // Hands over a composed frame of 0xAARRGGBB pixels, row-major, top-down.
  // Only the `changed` areas differ from the frame handed over before, so a
  // backend need copy no more than those; after a change of size, or when it
  // has no earlier frame, it takes the whole frame.
  virtual void present(const uint32_t* pixels, int width, int height, std::span<const FrameArea> changed) = 0;

  // Opens a message box's window, centred on the screen and kept above the
  // main window. The toolkit runs the box until it is closed.
  virtual std::unique_ptr<BoxWindow> open_box(const BoxRequest& request) = 0;

  // The pointer's position in the frame's coordinates: where the main
  // window's last mouse event was, followed beyond the window's edges while
  // a button is held (the pointer is captured then).
  virtual void cursor_position(int& x, int& y) = 0;
};

}  // namespace platform
