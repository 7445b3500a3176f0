#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include "platform/sdl/x11_error_handling.h"

namespace platform {

SdlBackend::SdlBackend(ScreenMode screen_mode)
    : window_(screen_mode), display_modes_(window_), input_(window_) {
  x11_errors_ = std::make_unique<X11ErrorHandling>([this] { display_modes_.RestoreOnLostDisplay(); });
}

SdlBackend::~SdlBackend() {
  // Destroying a fullscreen window puts the desktop mode back; SDL's objects
  // go before SDL itself (SdlVideo, the last member to go).
  window_.Close();
  x11_errors_.reset();
}

uint32_t SdlBackend::tick_count() { return SDL_GetTicks(); }

}  // namespace platform
