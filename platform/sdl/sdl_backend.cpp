#include "platform/sdl/sdl_backend.h"

#include <csignal>
#include <stdexcept>
#include <string>

#include "platform/sdl/display_diagnosis.h"
#include "platform/sdl/sdl_box_window.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/x11_error_handling.h"

namespace platform {

namespace {

// Set by SIGINT or SIGTERM; the event loop notices it within one wait.
volatile std::sig_atomic_t g_signal = 0;

void OnTerminatingSignal(int signal_number) { g_signal = signal_number; }

// SDL errors become exceptions here and nowhere else.
void CheckSdl(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

DisplayMode FromSdl(const SDL_DisplayMode& m) {
  return {m.w, m.h, m.refresh_rate, static_cast<int>(SDL_BITSPERPIXEL(m.format))};
}

bool IsPointerEvent(EventKind kind) {
  return kind == EventKind::MouseDown || kind == EventKind::MouseUp || kind == EventKind::MouseMove;
}

// What open_box hands out: one of the kept box windows, shown until this goes.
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

SdlBackend::SdlBackend(ScreenMode screen_mode) : screen_mode_(screen_mode) {
  // Windows would otherwise scale the reader's window up as a blurred
  // bitmap on a screen set to more than 100 %; one SDL coordinate is then
  // one pixel.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // Our own signal handlers replace SDL's, which would only queue a quit
  // event; a killed reader must put the display mode back at once.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A held button captures the pointer, so that a dragged thumb follows
  // motion beyond the window's edges.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  // Another window taking the focus must not minimise the reader.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A Wayland compositor never changes its output's mode for a client. SDL
  // offers made-up modes there instead and stretches a fullscreen window of
  // such a mode over the whole output, out of proportion; without them the
  // display has only its own mode, the switch is refused as on any display
  // without 1024 x 768, and the skin stays pixel for pixel.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_MODE_EMULATION, "0");
  // Only video, audio and timers: with the joystick subsystem up, waiting for
  // events wakes every millisecond and an idle reader burns CPU.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::string sdl_error = SDL_GetError();
    throw std::runtime_error("Quorvel needs a display to run on: " + DescribeMissingDisplay() + "; SDL: " +
                             sdl_error);
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver != nullptr ? driver : "";
  // SDL falls back to a driver that shows nothing when no real display can
  // be opened; the reader must not run invisibly.
  if (name == "offscreen" || name == "dummy") {
    SDL_Quit();
    throw std::runtime_error("Quorvel needs a display to run on: " + DescribeMissingDisplay());
  }
  std::signal(SIGINT, OnTerminatingSignal);
  std::signal(SIGTERM, OnTerminatingSignal);
  x11_errors_ = std::make_unique<X11ErrorHandling>([this] { EndOnLostDisplay(); });
}

SdlBackend::~SdlBackend() {
  // Destroying a fullscreen window puts the desktop mode back; SDL's objects
  // go before SDL itself.
  texture_.reset();
  box_windows_.clear();
  renderer_.reset();
  window_.reset();
  x11_errors_.reset();
  SDL_Quit();
}

void SdlBackend::EndOnLostDisplay() {
  // Nothing of SDL's video may run now: its connection is gone. This may
  // run on a thread of the sound server's, where nothing of SDL's sound may
  // be released either (PulseAudio's loop cannot be stopped from its own
  // thread, and another thread may hold what releasing needs): the sound is
  // left to the system, which frees it as the process ends a moment later.
  if (switched_) X11ErrorHandling::RestoreScreenSize(desktop_mode_.w, desktop_mode_.h, desktop_mode_.refresh_rate);
}

uint32_t SdlBackend::tick_count() { return SDL_GetTicks(); }

std::optional<Event> SdlBackend::wait_event(uint32_t timeout_ms) {
  SDL_Event e;
  uint32_t start = SDL_GetTicks();
  for (;;) {
    if (g_signal != 0) {
      // A killed reader must not leave the display in its mode: leave
      // fullscreen (SDL then restores the desktop mode) and end as the
      // signal would have ended us.
      int signal_number = g_signal;
      if (window_) SDL_SetWindowFullscreen(window_.get(), 0);
      SDL_Quit();
      std::signal(signal_number, SIG_DFL);
      std::raise(signal_number);
    }
    uint32_t waited = SDL_GetTicks() - start;
    int left = waited >= timeout_ms ? 0 : static_cast<int>(timeout_ms - waited);
    // Wait in slices, so that a signal is noticed within half a second even
    // though SDL's wait goes on waiting after one; longer slices would wake
    // the idle reader less, shorter ones end it sooner.
    const int kSliceMs = 500;
    int got = left == 0 ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, left < kSliceMs ? left : kSliceMs);
    if (got == 0) {
      if (SDL_GetTicks() - start >= timeout_ms) return std::nullopt;
      continue;
    }
    // Something that is not input (a sound device that came or went, a
    // window uncovered) ends the wait too: the loop's round follows it.
    return Translate(e);
  }
}

std::optional<Event> SdlBackend::Translate(const SDL_Event& e) {
  const uint32_t main_id = window_ ? SDL_GetWindowID(window_.get()) : 0;
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    // An uncovered window is drawn again from its texture; so is a resized
    // one, whose frame may now lie elsewhere (the desktop's full screen
    // takes its size after the first frame may have been drawn).
    if (e.window.windowID == main_id) {
      if (texture_) DrawTexture();
    } else if (SdlBoxWindow* box = SdlBoxWindow::FromWindowId(e.window.windowID)) {
      box->redraw();
    }
    return std::nullopt;
  }
  if (e.type == SDL_RENDER_DEVICE_RESET) {
    // The device's textures are gone: the next present makes the frame's
    // anew and fills it whole (the toolkit hands over the whole frame).
    texture_.reset();
  }
  std::optional<Event> event = TranslateSdlEvent(e, main_id);
  if (event && event->window == 0 && IsPointerEvent(event->kind)) {
    WindowToFrame(event->x, event->y);
    pointer_x_ = event->x;
    pointer_y_ = event->y;
  }
  return event;
}

FramePlacement SdlBackend::Placement() const {
  if (screen_mode_ != ScreenMode::Desktop || !renderer_) return {};
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  return FramePlacement::Fitted(width, height, texture_width_, texture_height_);
}

void SdlBackend::WindowToFrame(int& x, int& y) const { Placement().ToFrame(x, y); }

void SdlBackend::show_window(const std::string& title, int left, int top, int width, int height) {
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
  move_window(left, top, width, height);
  SDL_RaiseWindow(window_.get());
}

void SdlBackend::move_window(int left, int top, int width, int height) {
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

void SdlBackend::raise_window() {
  // A minimized window is shown again first; raising alone leaves it hidden.
  if (window_) SDL_RestoreWindow(window_.get());
  if (window_) SDL_RaiseWindow(window_.get());
}

void SdlBackend::EnsureTexture(int width, int height) {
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

void SdlBackend::DrawTexture() {
  // Pixel for pixel from the window's corner, never stretched to the output;
  // on the desktop's mode scaled by a whole factor, centred on black.
  const FramePlacement placement = Placement();
  SDL_Rect place{placement.left, placement.top, texture_width_ * placement.scale, texture_height_ * placement.scale};
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &place);
  SDL_RenderPresent(renderer_.get());
}

void SdlBackend::present(const uint32_t* pixels, int width, int height, std::span<const FrameArea> changed) {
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

std::unique_ptr<BoxWindow> SdlBackend::open_box(const BoxRequest& request) {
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

DisplayMode SdlBackend::current_display_mode() {
  SDL_DisplayMode m{};
  if (SDL_GetCurrentDisplayMode(0, &m) != 0) return {};
  return FromSdl(m);
}

std::vector<DisplayMode> SdlBackend::display_modes() {
  std::vector<DisplayMode> modes;
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, i, &m) == 0) modes.push_back(FromSdl(m));
  }
  return modes;
}

bool SdlBackend::change_display_mode(const DisplayModeRequest& request) {
  if (!window_) return false;
  SDL_DisplayMode desktop{};
  SDL_GetDesktopDisplayMode(0, &desktop);
  SDL_DisplayMode wanted = desktop;
  wanted.w = request.width.value_or(desktop.w);
  wanted.h = request.height.value_or(desktop.h);
  if (request.refresh_rate) {
    // 0 and 1 name the hardware's default rate: let SDL choose.
    wanted.refresh_rate = *request.refresh_rate <= 1 ? 0 : *request.refresh_rate;
  }
  if (wanted.w == desktop.w && wanted.h == desktop.h) {
    // Back to the desktop's own size: leaving fullscreen restores its mode.
    if (switched_) SDL_SetWindowFullscreen(window_.get(), 0);
    switched_ = false;
    return true;
  }
  SDL_DisplayMode closest{};
  if (SDL_GetClosestDisplayMode(0, &wanted, &closest) == nullptr) return false;
  // A display without a mode of this size, or of this rate when one is asked
  // for, refuses the request and stays as it is: a fullscreen window of
  // another size would stretch the skin.
  if (closest.w != wanted.w || closest.h != wanted.h) return false;
  if (wanted.refresh_rate != 0 && closest.refresh_rate != wanted.refresh_rate) return false;
  if (SDL_SetWindowDisplayMode(window_.get(), &closest) != 0) return false;
  if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN) != 0) return false;
  if (!switched_) desktop_mode_ = desktop;
  switched_ = true;
  return true;
}

void SdlBackend::cursor_position(int& x, int& y) {
  // The frame position the main window's last mouse event was mapped to, in
  // every screen mode. The thumbs read it while a button is held, when SDL
  // captures the pointer and reports every move, beyond the window's edges
  // too. SDL's global mouse state is no substitute: up to 2.28 it stays
  // stale on X11 for absolute pointers (a tablet, a virtual machine, a
  // remote desktop) that send no raw motion.
  x = pointer_x_;
  y = pointer_y_;
}

}  // namespace platform
