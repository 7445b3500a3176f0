#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/window_renderers.h"
#include "platform/system/backend.h"

namespace platform {

// A window for message boxes: captioned, centred on the screen, above the
// main window (transient for it, where the platform has such a thing), with
// its picture presented through a texture of its own. It is made once and
// kept, hidden between boxes, for the program's whole run. SDL (up to 2.26)
// wakes its event loop by sending a message to its newest window over a
// second X connection; a box destroyed right after a wake-up could be gone
// when that message arrived, and X reported the unknown window as an error.
// A kept window is always there to receive it.
class SdlBoxWindow {
 public:
  // Made hidden, drawing with a renderer from `renderers`. Throws
  // std::runtime_error when SDL cannot make the window.
  explicit SdlBoxWindow(WindowRenderers& renderers);
  ~SdlBoxWindow();
  SdlBoxWindow(const SdlBoxWindow&) = delete;
  SdlBoxWindow& operator=(const SdlBoxWindow&) = delete;

  // Shows the window for a box of the request's caption and size, above
  // `owner` (the main window, or null before it exists), with the keyboard.
  void Open(const BoxRequest& request, SDL_Window* owner);
  // Hides it again and hands the keyboard back to the owner. The mouse
  // input and close requests that were still on their way to it are
  // dropped: the next box gets this window, id and all, and must not take
  // them (the second click of a quick double-click on OK would close it
  // unseen). Keys stay, for whichever window has the keyboard when they
  // are read.
  void Close();
  bool IsOpen() const { return open_; }

  uint32_t id() const { return id_; }
  void present(const uint32_t* pixels, int width, int height);
  // Draws the last picture again, after the window was uncovered.
  void redraw();
  // The open box whose window has this SDL id, or null.
  static SdlBoxWindow* FromWindowId(uint32_t sdl_id);

 private:
  // Declared in this order so that the texture goes before its renderer and
  // the renderer before its window.
  SdlWindow window_;
  SdlRenderer renderer_;
  SdlTexture texture_;
  uint32_t id_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool open_ = false;
  SDL_Window* owner_ = nullptr;
};

}  // namespace platform
