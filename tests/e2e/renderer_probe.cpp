// Makes a main window and a second one through WindowRenderers and prints the
// name of each one's renderer, space-separated, on one line.
#include <SDL.h>

#include <cstdio>

#include "platform/sdl/window_renderers.h"

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    platform::WindowRenderers renderers;
    platform::SdlWindow main_window(SDL_CreateWindow("main", 0, 0, 64, 64, SDL_WINDOW_HIDDEN));
    platform::SdlWindow box_window(SDL_CreateWindow("box", 0, 0, 32, 32, SDL_WINDOW_HIDDEN));
    platform::SdlRenderer main_renderer = renderers.Create(main_window.get());
    platform::SdlRenderer box_renderer = renderers.Create(box_window.get());
    SDL_RendererInfo main_info{};
    SDL_RendererInfo box_info{};
    if (!main_renderer || !box_renderer || SDL_GetRendererInfo(main_renderer.get(), &main_info) != 0 ||
        SDL_GetRendererInfo(box_renderer.get(), &box_info) != 0) {
      std::fprintf(stderr, "%s\n", SDL_GetError());
      status = 1;
    } else {
      std::printf("%s %s\n", main_info.name, box_info.name);
    }
  }
  SDL_Quit();
  return status;
}
