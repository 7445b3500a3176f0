#pragma once

#include <SDL.h>

#include "platform/sdl/sdl_owners.h"

namespace platform {

// Makes the renderers the program's windows draw with. Where OpenGL has a
// GPU behind it, SDL's first choice stands. Where X's OpenGL is Mesa's
// software rasterizer (a virtual machine, a remote desktop, Xvfb; not
// XWayland), SDL's own software renderer draws instead: it hands the frame
// to the window through X's shared memory, where the rasterizer adds its
// shader compiler, its drawing threads and more copies of the frame (on
// Xvfb 15 MB more heap at the peak, and processor time on every present).
// The first window decides for every later one. A renderer the user names
// in SDL_RENDER_DRIVER is left to SDL.
class WindowRenderers {
 public:
  // Null when SDL cannot draw on the window at all (SDL_GetError says why).
  SdlRenderer Create(SDL_Window* window);

 private:
  enum class Choice { Undecided, SdlDefault, Software };
  Choice Decide(SDL_Window* window) const;

  Choice choice_ = Choice::Undecided;
};

}  // namespace platform
