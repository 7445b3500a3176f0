#include "platform/sdl/window_renderers.h"

#include <cstring>

#if defined(QUORVEL_X11)
#include <SDL_syswm.h>
#endif

namespace platform {
namespace {

// Asks Mesa's GLX whether its renderer runs on a GPU. Making a context to
// read its name instead would have the rasterizer compile SDL's shaders, and
// its heap would stay grown. False when it cannot tell (another vendor's
// GLX, no GLX, not X).
bool MesaGlxIsSoftware(SDL_Window* window) {
#if defined(QUORVEL_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return false;
  // Not under XWayland, in a Wayland session: there Weston went on showing a
  // full-screen window drawn this way where its decorations had put it, 32
  // and 64 pixels off, when the drawing came before the switch to full
  // screen (a loaded machine); drawn through OpenGL it never did.
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && *wayland != '\0') return false;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm)) return false;
  if (SDL_GL_LoadLibrary(nullptr) != 0) return false;
  using QueryRendererInteger = Bool (*)(Display*, int screen, int renderer, int attribute, unsigned int* value);
  auto query = reinterpret_cast<QueryRendererInteger>(SDL_GL_GetProcAddress("glXQueryRendererIntegerMESA"));
  constexpr int kAccelerated = 0x8186;  // GLX_RENDERER_ACCELERATED_MESA
  unsigned int accelerated = 1;
  Display* display = wm.info.x11.display;
  const bool software =
      query != nullptr && query(display, DefaultScreen(display), 0, kAccelerated, &accelerated) && accelerated == 0;
  SDL_GL_UnloadLibrary();
  return software;
#else
  (void)window;
  return false;
#endif
}

}  // namespace

WindowRenderers::Choice WindowRenderers::Decide(SDL_Window* window) const {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (named != nullptr && *named != '\0') return Choice::SdlDefault;
  if (!MesaGlxIsSoftware(window)) return Choice::SdlDefault;
  // Without this SDL would show the software renderer's picture through an
  // OpenGL texture after all.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return Choice::Software;
}

SdlRenderer WindowRenderers::Create(SDL_Window* window) {
  if (choice_ == Choice::Undecided) choice_ = Decide(window);
  if (choice_ == Choice::Software) {
    SdlRenderer software(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (software) return software;
    choice_ = Choice::SdlDefault;
  }
  return SdlRenderer(SDL_CreateRenderer(window, -1, 0));
}

}  // namespace platform
