#include "platform/sdl/sdl_video.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/sdl/display_diagnosis.h"

namespace platform {

SdlVideo::SdlVideo() {
  // Windows would otherwise scale the reader's window up as a blurred
  // bitmap on a screen set to more than 100 %; one SDL coordinate is then
  // one pixel.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // Our own signal handlers (SdlInput's) replace SDL's, which would only
  // queue a quit event; a killed reader must put the display mode back at once.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A held button captures the pointer, so that a dragged thumb follows
  // motion beyond the window's edges.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  // Another window taking the focus must not minimise the reader.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A Wayland compositor never changes its output's mode for a client. SDL
  // offers made-up modes there instead and stretches a fullscreen window of
  // such a mode over the whole output, out of proportion; without them the
  // display has only its own mode, the switch is refused as on any display
  // without 1024 x 768, and the skin stays pixel for pixel.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_MODE_EMULATION, "0");
  // Only video, audio and timers: with the joystick subsystem up, waiting for
  // events wakes every millisecond and an idle reader burns CPU.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::string sdl_error = SDL_GetError();
    throw std::runtime_error("Quorvel needs a display to run on: " + DescribeMissingDisplay() + "; SDL: " +
                             sdl_error);
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver != nullptr ? driver : "";
  // SDL falls back to a driver that shows nothing when no real display can
  // be opened; the reader must not run invisibly.
  if (name == "offscreen" || name == "dummy") {
    SDL_Quit();
    throw std::runtime_error("Quorvel needs a display to run on: " + DescribeMissingDisplay());
  }
}

SdlVideo::~SdlVideo() { SDL_Quit(); }

}  // namespace platform
