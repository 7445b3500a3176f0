// Clicks into an X window with events sent to it directly (XSendEvent): the
// pointer moves to (x, y) of the window, then the left button goes down and
// up there.  x_send_click WINDOW X Y
// XTest's fake input, which xdotool uses, needs a pointer on the server's
// side; XWayland under a compositor without input devices (Weston's
// headless backend) has none and crashes on it.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

XEvent PointerEvent(Display* display, Window window, int type, int x, int y) {
  XEvent event{};
  event.xany.type = type;
  event.xany.display = display;
  event.xany.window = window;
  XButtonEvent& b = event.xbutton;  // motion and button events share their first fields
  b.root = DefaultRootWindow(display);
  b.subwindow = 0;
  b.time = CurrentTime;
  b.x = x;
  b.y = y;
  b.same_screen = True;
  if (type == MotionNotify) {
    event.xmotion.is_hint = NotifyNormal;
  } else {
    b.button = Button1;
    b.state = type == ButtonRelease ? Button1Mask : 0;
  }
  return event;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WINDOW X Y\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int x = std::atoi(argv[2]);
  const int y = std::atoi(argv[3]);
  const struct {
    int type;
    long mask;
  } steps[] = {{MotionNotify, PointerMotionMask}, {ButtonPress, ButtonPressMask}, {ButtonRelease, ButtonReleaseMask}};
  for (const auto& step : steps) {
    XEvent event = PointerEvent(display, window, step.type, x, y);
    XSendEvent(display, window, True, step.mask, &event);
    XSync(display, False);
  }
  XCloseDisplay(display);
  return 0;
}
