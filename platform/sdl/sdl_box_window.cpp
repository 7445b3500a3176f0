#include "platform/sdl/sdl_box_window.h"

#include <stdexcept>
#include <string>

namespace platform {

namespace {

// The window's data slot that leads from an SDL window back to its box.
constexpr const char* kBoxSlot = "quorvel-box";

// SDL's event filter for a box window just hidden, whose SDL id `data`
// points to: 0, dropped, for that window's mouse input and close requests.
int KeepUnlessLeftForBox(void* data, SDL_Event* e) {
  const uint32_t box = *static_cast<const uint32_t*>(data);
  switch (e->type) {
    case SDL_MOUSEMOTION: return e->motion.windowID != box;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e->button.windowID != box;
    case SDL_MOUSEWHEEL: return e->wheel.windowID != box;
    case SDL_WINDOWEVENT: return e->window.windowID != box || e->window.event != SDL_WINDOWEVENT_CLOSE;
    default: return 1;
  }
}

}  // namespace

SdlBoxWindow::SdlBoxWindow(WindowRenderers& renderers) {
  // Always on top: a full-screen main window must never cover its box.
  window_.reset(SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1, 1,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP));
  if (!window_) throw std::runtime_error(std::string("Cannot open the message box: ") + SDL_GetError());
  renderer_ = renderers.Create(window_.get());
  if (!renderer_) throw std::runtime_error(std::string("Cannot draw the message box: ") + SDL_GetError());
  id_ = SDL_GetWindowID(window_.get());
  SDL_SetWindowData(window_.get(), kBoxSlot, this);
}

SdlBoxWindow::~SdlBoxWindow() {
  texture_.reset();
  renderer_.reset();
  window_.reset();
}

void SdlBoxWindow::Open(const BoxRequest& request, SDL_Window* owner) {
  if (!texture_ || width_ != request.width || height_ != request.height) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     request.width, request.height));
    if (!texture_) throw std::runtime_error(std::string("Cannot draw the message box: ") + SDL_GetError());
    width_ = request.width;
    height_ = request.height;
  }
  SDL_SetWindowTitle(window_.get(), request.caption.c_str());
  SDL_SetWindowSize(window_.get(), request.width, request.height);
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  // Transient for the main window, so that a window manager keeps it above
  // and with it; not every platform knows this, and the box works without.
  owner_ = owner;
  if (owner_ != nullptr) SDL_SetWindowModalFor(window_.get(), owner_);
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  open_ = true;
}

void SdlBoxWindow::Close() {
  if (!open_) return;
  open_ = false;
  SDL_HideWindow(window_.get());
  // A hidden window gets no new input, but what the system sent it before
  // may still wait in SDL's queue or in the system's (on X11, hiding waits
  // for the window's unmap notice, so everything sent before it has been
  // read): fetch it all into SDL's queue and drop what was the box's.
  SDL_PumpEvents();
  SDL_FilterEvents(KeepUnlessLeftForBox, &id_);
  // The box had the keyboard. Without a window manager nobody hands it back
  // when the box goes (X then gives it to no window at all): the main
  // window takes it again, so that the arrow keys keep working.
  if (owner_ != nullptr) SDL_SetWindowInputFocus(owner_);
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
  auto* box = window != nullptr ? static_cast<SdlBoxWindow*>(SDL_GetWindowData(window, kBoxSlot)) : nullptr;
  return box != nullptr && box->IsOpen() ? box : nullptr;
}

}  // namespace platform
