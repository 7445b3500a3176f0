#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/sdl_owners.h"
#include "platform/system/backend.h"

namespace platform {

// A message box's own SDL window: captioned, centred on the screen, above the
// main window (transient for it, where the platform has such a thing), with
// its picture presented through a texture of its own.
class SdlBoxWindow : public BoxWindow {
 public:
  // Throws std::runtime_error when SDL cannot make the window.
  SdlBoxWindow(const BoxRequest& request, SDL_Window* owner);

  uint32_t id() const override { return id_; }
  void present(const uint32_t* pixels, int width, int height) override;
  // Draws the last picture again, after the window was uncovered.
  void redraw();
  // The box whose window has this SDL id, or null.
  static SdlBoxWindow* FromWindowId(uint32_t sdl_id);

 private:
  // Declared in this order so that the texture goes before its renderer and
  // the renderer before its window.
  SdlWindow window_;
  SdlRenderer renderer_;
  SdlTexture texture_;
  uint32_t id_ = 0;
};

}  // namespace platform
