#pragma once

#include <SDL.h>

namespace platform {

// The Windows virtual-key code of an SDL key, 0 for keys the program has no
// use for a code of. One table, so that every key the reader knows is here.
// The keypad follows Num Lock as on Windows: with it on, the digit keys are
// the keypad digits (96 to 105); with it off, they are the arrows and page keys.
int VirtualKeyFromSdl(const SDL_Keysym& key);

}  // namespace platform
