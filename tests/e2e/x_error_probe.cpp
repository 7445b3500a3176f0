// Opens the reader's SDL backend on the X server named by DISPLAY and makes
// requests the server must refuse: two of one kind (a message to a window
// that does not exist) and one of another (mapping such a window). Prints
// "alive" if the program is still running after them.
// The backend first: Xlib's headers define macros (None) that its names use.
#include "platform/sdl/sdl_backend.h"
// clang-format off
#include <SDL_syswm.h>
#include <X11/Xlib.h>
// clang-format on

#include <cstdio>

int main() {
  platform::SdlBackend backend(platform::ScreenMode::Window);
  backend.show_window("Quorvel", 0, 0, 320, 200);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* window = SDL_GetWindowFromID(1);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    std::fprintf(stderr, "not on X11\n");
    return 77;
  }
  Display* display = info.info.x11.display;
  // No client has this id (and XSendEvent takes 0 and 1 for the pointer's
  // and the focus window).
  const Window nowhere = 0x7ffffff;
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.format = 8;
  for (int i = 0; i < 2; ++i) {
    XSendEvent(display, nowhere, False, NoEventMask, &message);
    XSync(display, False);
  }
  XMapWindow(display, nowhere);
  XSync(display, False);
  std::printf("alive\n");
  return 0;
}
