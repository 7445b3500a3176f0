#pragma once

#include <SDL.h>

namespace platform {

// The Windows virtual-key code of an SDL key, 0 for keys the program has no
// use for a code of. One table, so that every key the reader knows is here.
int VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace platform
