#pragma once

#include <functional>

namespace platform {

// Xlib's default handlers end the whole process: on any protocol error (a
// request naming a window that has just gone, say) and on a lost connection.
// While this object lives, a protocol error is written to the error output,
// once for each kind (error and request), and the program carries on, as the
// mainstream toolkits do; a lost connection runs `on_lost_display` and ends
// the program with status 1. Xlib runs both on whichever thread met the
// error, so `on_lost_display` may run on any thread, and runs only once.
// Xlib's handlers belong to the whole process, so at most one object may
// live at a time. It does nothing unless SDL runs on X11; Xlib is reached
// through SDL's loader, as SDL itself reaches it.
class X11ErrorHandling {
 public:
  explicit X11ErrorHandling(std::function<void()> on_lost_display);
  ~X11ErrorHandling();
  X11ErrorHandling(const X11ErrorHandling&) = delete;
  X11ErrorHandling& operator=(const X11ErrorHandling&) = delete;

  // Puts the screen back to width x height (at refresh_rate hertz, or any
  // rate when 0) through a connection of its own: the way to undo a mode
  // switch once the program's own connection is gone. False if it could not.
  static bool RestoreScreenSize(int width, int height, int refresh_rate);

 private:
  void* xlib_ = nullptr;
  void* former_error_handler_ = nullptr;
  void* former_io_error_handler_ = nullptr;
};

}  // namespace platform
