#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// "SDL 2.32.4 (running 2.32.4)": the SDL the program was built with (its
// headers) and the one it runs with (the library loaded), which differ when
// a shared SDL is swapped under the program.
std::string SdlVersionText(const SDL_version& linked, const SDL_version& running);

// The same for this program and the SDL it has loaded.
std::string SdlVersionText();

}  // namespace platform
