#include "platform/sdl/sdl_main_window.h"

#include <stdexcept>
#include <string>

#include "platform/sdl/sdl_box_window.h"

namespace platform {

namespace {

// SDL errors become exceptions here and nowhere else.
void CheckSdl(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// What OpenBox hands out: one of the kept box windows, shown until this goes.
class BoxLease : public BoxWindow {
 public:
  explicit BoxLease(SdlBoxWindow& window) : window_(window) {}
  ~BoxLease() override { window_.Close(); }
  uint32_t id() const override { return window_.id(); }
  void present(const uint32_t* pixels, int width, int height) override { window_.present(pixels, width, height); }

 private:
  SdlBoxWindow& window_;
};

}  // namespace

SdlMainWindow::SdlMainWindow(ScreenMode screen_mode) : screen_mode_(screen_mode) {}

SdlMainWindow::~SdlMainWindow() { Close(); }

void SdlMainWindow::Close() {
  texture_.reset();
  box_windows_.clear();
  renderer_.reset();
  window_.reset();
}

uint32_t SdlMainWindow::id() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }

void SdlMainWindow::Redraw(uint32_t sdl_window_id) {
  if (sdl_window_id == id()) {
    if (texture_) DrawTexture();
  } else if (SdlBoxWindow* box = SdlBoxWindow::FromWindowId(sdl_window_id)) {
    box->redraw();
  }
}

FramePlacement SdlMainWindow::Placement() const {
  if (screen_mode_ != ScreenMode::Desktop || !renderer_) return {};
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  return FramePlacement::Fitted(width, height, texture_width_, texture_height_);
}

void SdlMainWindow::WindowToFrame(int& x, int& y) const { Placement().ToFrame(x, y); }

void SdlMainWindow::Show(const std::string& title, int left, int top, int width, int height) {
  if (!window_) {
    switch (screen_mode_) {
      case ScreenMode::Switched:
        window_.reset(
            SDL_CreateWindow(title.c_str(), left, top, width, height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN));
        break;
      case ScreenMode::Desktop: {
        // Full screen is the window manager's to grant; placed over the
        // whole display from the start, the window covers it without one too.
        SDL_Rect display{0, 0, width, height};
        SDL_GetDisplayBounds(0, &display);
        window_.reset(SDL_CreateWindow(title.c_str(), display.x, display.y, display.w, display.h,
                                       SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN));
        break;
      }
      case ScreenMode::Window:
        window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_SHOWN));
        break;
    }
    CheckSdl(window_ != nullptr, "Cannot create the window");
    renderer_ = renderers_.Create(window_.get());
    CheckSdl(renderer_ != nullptr, "Cannot create the renderer");
  }
  Move(left, top, width, height);
  SDL_RaiseWindow(window_.get());
}

void SdlMainWindow::Move(int left, int top, int width, int height) {
  if (!window_) return;
  switch (screen_mode_) {
    case ScreenMode::Switched:
      SDL_SetWindowPosition(window_.get(), left, top);
      SDL_SetWindowSize(window_.get(), width, height);
      break;
    case ScreenMode::Desktop:
      // It covers the screen; the frame's place follows from the screen's size.
      break;
    case ScreenMode::Window:
      // Where an ordinary window stands is for the user and the window manager.
      SDL_SetWindowSize(window_.get(), width, height);
      break;
  }
}

void SdlMainWindow::Raise() {
  // A minimized window is shown again first; raising alone leaves it hidden.
  if (window_) SDL_RestoreWindow(window_.get());
  if (window_) SDL_RaiseWindow(window_.get());
}

void SdlMainWindow::EnsureTexture(int width, int height) {
  if (texture_ && texture_width_ == width && texture_height_ == height) return;
  texture_.reset(
      SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
  CheckSdl(texture_ != nullptr, "Cannot create the frame texture");
  // Scaled up on the desktop's mode, each frame pixel becomes a block of
  // whole pixels: text art stays sharp.
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  texture_width_ = width;
  texture_height_ = height;
}

void SdlMainWindow::DrawTexture() {
  // Pixel for pixel from the window's corner, never stretched to the output;
  // on the desktop's mode scaled by a whole factor, centred on black.
  const FramePlacement placement = Placement();
  SDL_Rect place{placement.left, placement.top, texture_width_ * placement.scale, texture_height_ * placement.scale};
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &place);
  SDL_RenderPresent(renderer_.get());
}

void SdlMainWindow::Present(const uint32_t* pixels, int width, int height, std::span<const FrameArea> changed) {
  if (!renderer_) return;
  const bool fresh = !texture_ || texture_width_ != width || texture_height_ != height;
  EnsureTexture(width, height);
  const int pitch = width * static_cast<int>(sizeof(uint32_t));
  if (fresh) {
    SDL_UpdateTexture(texture_.get(), nullptr, pixels, pitch);
  } else {
    // Only what changed goes to the texture: a scroll step or a lit button
    // is a small part of the frame.
    for (const FrameArea& a : changed) {
      const SDL_Rect rect{a.left, a.top, a.right - a.left, a.bottom - a.top};
      SDL_UpdateTexture(texture_.get(), &rect, pixels + static_cast<std::size_t>(a.top) * width + a.left, pitch);
    }
  }
  DrawTexture();
}

std::unique_ptr<BoxWindow> SdlMainWindow::OpenBox(const BoxRequest& request) {
  // A box opened while another is open (an error in a timer tick under it)
  // takes a window of its own; the first free one otherwise.
  SdlBoxWindow* free = nullptr;
  for (const auto& box : box_windows_) {
    if (!box->IsOpen()) free = box.get();
  }
  if (free == nullptr) free = box_windows_.emplace_back(std::make_unique<SdlBoxWindow>(renderers_)).get();
  free->Open(request, window_.get());
  return std::make_unique<BoxLease>(*free);
}

}  // namespace platform
