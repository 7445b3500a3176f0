/*
 * Builds the SDL version line: the overload without arguments collects both versions and passes
 * them to the other for formatting.
 */
#include "platform/sdl/sdl_version.h"

namespace platform {

namespace {

std::string Dotted(const SDL_version& v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

}  // namespace

std::string SdlVersionText(const SDL_version& linked, const SDL_version& running) {
  return "SDL " + Dotted(linked) + " (running " + Dotted(running) + ")";
}

std::string SdlVersionText() {
  SDL_version linked;
  // A macro, so these numbers are fixed at compile time.
  SDL_VERSION(&linked);
  SDL_version running;
  // Needs no SDL_Init: --version opens no display.
  SDL_GetVersion(&running);
  return SdlVersionText(linked, running);
}

}  // namespace platform
