#include "platform/sdl/x11_error_handling.h"

#include <SDL.h>

#include <utility>

#ifndef QUORVEL_X11

namespace platform {

// Built without X11 (Windows): there is no Xlib whose handlers could end
// the program.
X11ErrorHandling::X11ErrorHandling(std::function<void()> /*on_lost_display*/) {}
X11ErrorHandling::~X11ErrorHandling() = default;
bool X11ErrorHandling::RestoreScreenSize(int, int, int) { return false; }

}  // namespace platform

#else

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace platform {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);

// What the handlers need; Xlib calls them with no room for a pointer of ours.
// Xlib calls them on whichever thread made the request that failed: SDL
// sends its wake-up message from the thread that queued an event, a sound
// server's thread when a device comes or goes.
struct HandlerState {
  std::function<void()> on_lost_display;
  std::mutex reported_mutex;
  std::set<std::pair<int, int>> reported;  // (error code, request code)
  decltype(&XGetErrorText) get_error_text = nullptr;
  // Set by the first thread that meets the lost connection.
  std::atomic<bool> ending{false};
};
HandlerState* g_state = nullptr;

bool FirstOfItsKind(const XErrorEvent& error) {
  std::lock_guard<std::mutex> lock(g_state->reported_mutex);
  return g_state->reported.insert({error.error_code, error.request_code}).second;
}

int OnProtocolError(Display* display, XErrorEvent* error) {
  if (g_state == nullptr) return 0;
  if (FirstOfItsKind(*error)) {
    char text[160] = "unknown error";
    if (g_state->get_error_text != nullptr) g_state->get_error_text(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "Quorvel: the X server refused a request (%s; request %d.%d, resource 0x%lx); carrying on\n",
                 text, error->request_code, error->minor_code, error->resourceid);
  }
  return 0;
}

int OnLostDisplay(Display* /*display*/) {
  // Both of SDL's connections may be lost at once, each met on its own
  // thread: the first thread ends the program, any other waits for it to.
  if (g_state != nullptr && g_state->ending.exchange(true)) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  std::fprintf(stderr, "Quorvel: the connection to the display was lost; ending\n");
  if (g_state != nullptr && g_state->on_lost_display) g_state->on_lost_display();
  // Nothing may go back into Xlib or run exit handlers that would: end here.
  std::fflush(stderr);
  std::_Exit(1);
}

template <typename Function>
Function Load(void* library, const char* name) {
  return reinterpret_cast<Function>(SDL_LoadFunction(library, name));
}

}  // namespace

X11ErrorHandling::X11ErrorHandling(std::function<void()> on_lost_display) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0 || g_state != nullptr) return;
  xlib_ = SDL_LoadObject("libX11.so.6");
  if (xlib_ == nullptr) return;
  auto set_error_handler = Load<decltype(&XSetErrorHandler)>(xlib_, "XSetErrorHandler");
  auto set_io_error_handler = Load<decltype(&XSetIOErrorHandler)>(xlib_, "XSetIOErrorHandler");
  if (set_error_handler == nullptr || set_io_error_handler == nullptr) return;
  g_state = new HandlerState;
  g_state->on_lost_display = std::move(on_lost_display);
  g_state->get_error_text = Load<decltype(&XGetErrorText)>(xlib_, "XGetErrorText");
  // SDL's own handler, which these replace, restores the display modes and
  // then lets Xlib end the program: the reader rather carries on.
  former_error_handler_ = reinterpret_cast<void*>(set_error_handler(OnProtocolError));
  former_io_error_handler_ = reinterpret_cast<void*>(set_io_error_handler(OnLostDisplay));
}

X11ErrorHandling::~X11ErrorHandling() {
  if (xlib_ == nullptr) return;
  if (g_state != nullptr) {
    Load<decltype(&XSetErrorHandler)>(xlib_, "XSetErrorHandler")(reinterpret_cast<ErrorHandler>(former_error_handler_));
    Load<decltype(&XSetIOErrorHandler)>(xlib_, "XSetIOErrorHandler")(
        reinterpret_cast<IoErrorHandler>(former_io_error_handler_));
    delete g_state;
    g_state = nullptr;
  }
  SDL_UnloadObject(xlib_);
}

bool X11ErrorHandling::RestoreScreenSize(int width, int height, int refresh_rate) {
  void* xlib = SDL_LoadObject("libX11.so.6");
  void* xrandr = SDL_LoadObject("libXrandr.so.2");
  bool restored = false;
  if (xlib != nullptr && xrandr != nullptr) {
    auto open_display = Load<decltype(&XOpenDisplay)>(xlib, "XOpenDisplay");
    auto close_display = Load<decltype(&XCloseDisplay)>(xlib, "XCloseDisplay");
    auto get_info = Load<decltype(&XRRGetScreenInfo)>(xrandr, "XRRGetScreenInfo");
    auto free_info = Load<decltype(&XRRFreeScreenConfigInfo)>(xrandr, "XRRFreeScreenConfigInfo");
    auto sizes_of = Load<decltype(&XRRConfigSizes)>(xrandr, "XRRConfigSizes");
    auto rotation_of = Load<decltype(&XRRConfigCurrentConfiguration)>(xrandr, "XRRConfigCurrentConfiguration");
    auto set_config = Load<decltype(&XRRSetScreenConfigAndRate)>(xrandr, "XRRSetScreenConfigAndRate");
    Display* display = open_display != nullptr ? open_display(nullptr) : nullptr;
    if (display != nullptr && get_info && free_info && sizes_of && rotation_of && set_config) {
      const Window root = RootWindow(display, DefaultScreen(display));
      if (XRRScreenConfiguration* config = get_info(display, root)) {
        int count = 0;
        XRRScreenSize* sizes = sizes_of(config, &count);
        Rotation rotation = 0;
        rotation_of(config, &rotation);
        for (int i = 0; i < count; ++i) {
          if (sizes[i].width != width || sizes[i].height != height) continue;
          restored = set_config(display, config, root, i, rotation, static_cast<short>(refresh_rate), CurrentTime) ==
                     0;
          break;
        }
        free_info(config);
      }
    }
    if (display != nullptr) close_display(display);
  }
  if (xrandr != nullptr) SDL_UnloadObject(xrandr);
  if (xlib != nullptr) SDL_UnloadObject(xlib);
  return restored;
}

}  // namespace platform

#endif  // QUORVEL_X11
