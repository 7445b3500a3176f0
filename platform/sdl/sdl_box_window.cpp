#include "platform/sdl/sdl_box_window.h"

#include <stdexcept>
#include <string>

namespace platform {

namespace {
// The window's data slot that leads from an SDL window back to its box.
constexpr const char* kBoxSlot = "quorvel-box";
}  // namespace

SdlBoxWindow::SdlBoxWindow(const BoxRequest& request, SDL_Window* owner) {
  // Always on top: a full-screen main window must never cover its box.
  window_.reset(SDL_CreateWindow(request.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 request.width, request.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP));
  if (!window_) throw std::runtime_error(std::string("Cannot open the message box: ") + SDL_GetError());
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) throw std::runtime_error(std::string("Cannot draw the message box: ") + SDL_GetError());
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   request.width, request.height));
  if (!texture_) throw std::runtime_error(std::string("Cannot draw the message box: ") + SDL_GetError());
  // Transient for the main window, so that a window manager keeps it above
  // and with it; not every platform knows this, and the box works without.
  // Set after the renderer, which may make the window anew.
  if (owner != nullptr) SDL_SetWindowModalFor(window_.get(), owner);
  id_ = SDL_GetWindowID(window_.get());
  SDL_SetWindowData(window_.get(), kBoxSlot, this);
  SDL_RaiseWindow(window_.get());
}

void SdlBoxWindow::present(const uint32_t* pixels, int width, int height) {
  const int pitch = width * static_cast<int>(sizeof(uint32_t));
  if (SDL_UpdateTexture(texture_.get(), nullptr, pixels, pitch) != 0) {
    // After a graphics device reset the old texture may be unusable: make
    // it anew and try once more.
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     width, height));
    if (texture_) SDL_UpdateTexture(texture_.get(), nullptr, pixels, pitch);
  }
  redraw();
}

void SdlBoxWindow::redraw() {
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
}

SdlBoxWindow* SdlBoxWindow::FromWindowId(uint32_t sdl_id) {
  SDL_Window* window = SDL_GetWindowFromID(sdl_id);
  return window != nullptr ? static_cast<SdlBoxWindow*>(SDL_GetWindowData(window, kBoxSlot)) : nullptr;
}

}  // namespace platform
