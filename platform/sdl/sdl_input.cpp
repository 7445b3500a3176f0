#include "platform/sdl/sdl_input.h"

#include <csignal>

#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_main_window.h"

namespace platform {

namespace {

// Set by SIGINT or SIGTERM; the event loop notices it within one wait.
volatile std::sig_atomic_t g_signal = 0;

void OnTerminatingSignal(int signal_number) { g_signal = signal_number; }

bool IsPointerEvent(EventKind kind) {
  return kind == EventKind::MouseDown || kind == EventKind::MouseUp || kind == EventKind::MouseMove;
}

}  // namespace

SdlInput::SdlInput(SdlMainWindow& window) : window_(window) {
  std::signal(SIGINT, OnTerminatingSignal);
  std::signal(SIGTERM, OnTerminatingSignal);
}

std::optional<Event> SdlInput::WaitEvent(uint32_t timeout_ms) {
  SDL_Event e;
  uint32_t start = SDL_GetTicks();
  for (;;) {
    if (g_signal != 0) {
      // A killed reader must not leave the display in its mode: leave
      // fullscreen (SDL then restores the desktop mode) and end as the
      // signal would have ended us.
      int signal_number = g_signal;
      if (window_.window() != nullptr) SDL_SetWindowFullscreen(window_.window(), 0);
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

std::optional<Event> SdlInput::Translate(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    // An uncovered window is drawn again from its texture; so is a resized
    // one, whose frame may now lie elsewhere (the desktop's full screen
    // takes its size after the first frame may have been drawn).
    window_.Redraw(e.window.windowID);
    return std::nullopt;
  }
  if (e.type == SDL_RENDER_DEVICE_RESET) {
    // The device's textures are gone: the next present makes the frame's
    // anew and fills it whole (the toolkit hands over the whole frame).
    window_.ForgetTexture();
  }
  std::optional<Event> event = TranslateSdlEvent(e, window_.id());
  if (event && event->window == 0 && IsPointerEvent(event->kind)) {
    window_.WindowToFrame(event->x, event->y);
    pointer_x_ = event->x;
    pointer_y_ = event->y;
  }
  return event;
}

void SdlInput::CursorPosition(int& x, int& y) const {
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
