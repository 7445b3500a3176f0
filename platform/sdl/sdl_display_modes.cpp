#include "platform/sdl/sdl_display_modes.h"

#include "platform/sdl/sdl_main_window.h"
#include "platform/sdl/x11_error_handling.h"

namespace platform {

namespace {

DisplayMode FromSdl(const SDL_DisplayMode& m) {
  return {m.w, m.h, m.refresh_rate, static_cast<int>(SDL_BITSPERPIXEL(m.format))};
}

}  // namespace

void SdlDisplayModes::RestoreOnLostDisplay() {
  // Nothing of SDL's video may run now: its connection is gone. This may
  // run on a thread of the sound server's, where nothing of SDL's sound may
  // be released either (PulseAudio's loop cannot be stopped from its own
  // thread, and another thread may hold what releasing needs): the sound is
  // left to the system, which frees it as the process ends a moment later.
  if (switched_) X11ErrorHandling::RestoreScreenSize(desktop_mode_.w, desktop_mode_.h, desktop_mode_.refresh_rate);
}

DisplayMode SdlDisplayModes::current_display_mode() {
  SDL_DisplayMode m{};
  if (SDL_GetCurrentDisplayMode(0, &m) != 0) return {};
  return FromSdl(m);
}

std::vector<DisplayMode> SdlDisplayModes::display_modes() {
  std::vector<DisplayMode> modes;
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, i, &m) == 0) modes.push_back(FromSdl(m));
  }
  return modes;
}

bool SdlDisplayModes::change_display_mode(const DisplayModeRequest& request) {
  SDL_Window* window = window_.window();
  if (window == nullptr) return false;
  SDL_DisplayMode desktop{};
  SDL_GetDesktopDisplayMode(0, &desktop);
  SDL_DisplayMode wanted = desktop;
  wanted.w = request.width.value_or(desktop.w);
  wanted.h = request.height.value_or(desktop.h);
  if (request.refresh_rate) {
    // 0 and 1 name the hardware's default rate: let SDL choose.
    wanted.refresh_rate = *request.refresh_rate <= 1 ? 0 : *request.refresh_rate;
  }
  if (wanted.w == desktop.w && wanted.h == desktop.h) {
    // Back to the desktop's own size: leaving fullscreen restores its mode.
    if (switched_) SDL_SetWindowFullscreen(window, 0);
    switched_ = false;
    return true;
  }
  SDL_DisplayMode closest{};
  if (SDL_GetClosestDisplayMode(0, &wanted, &closest) == nullptr) return false;
  // A display without a mode of this size, or of this rate when one is asked
  // for, refuses the request and stays as it is: a fullscreen window of
  // another size would stretch the skin.
  if (closest.w != wanted.w || closest.h != wanted.h) return false;
  if (wanted.refresh_rate != 0 && closest.refresh_rate != wanted.refresh_rate) return false;
  if (SDL_SetWindowDisplayMode(window, &closest) != 0) return false;
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) return false;
  if (!switched_) desktop_mode_ = desktop;
  switched_ = true;
  return true;
}

}  // namespace platform
