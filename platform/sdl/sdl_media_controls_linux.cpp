#include <SDL.h>

#include "platform/linux/mpris_controls.h"
#include "platform/sdl/sdl_media_controls.h"

namespace platform {

std::unique_ptr<MediaControls> OpenSystemMediaControls() {
  // An event of no meaning to the reader ends the wait (SDL's push is safe
  // from any thread), and the event loop's round serves the bus.
  const auto wake = [] {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
  };
  std::unique_ptr<MediaControls> mpris = MprisControls::Open("quorvel", "Quorvel", wake);
  if (mpris) return mpris;
  return std::make_unique<MediaControls>();
}

}  // namespace platform
