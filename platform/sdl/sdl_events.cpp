#include "platform/sdl/sdl_events.h"

#include "platform/sdl/sdl_keymap.h"

namespace platform {

namespace {

// Windows reports one wheel notch as 120; SDL reports it as 1.
constexpr int kWheelDeltaPerNotch = 120;

std::optional<MouseButton> ButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<Event> TranslateSdlEvent(const SDL_Event& e, uint32_t main_window_id) {
  const auto window = [&](uint32_t sdl_id) { return sdl_id == main_window_id ? 0 : sdl_id; };
  Event out;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      std::optional<MouseButton> button = ButtonFromSdl(e.button.button);
      if (!button) return std::nullopt;
      out.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
      out.button = *button;
      out.x = e.button.x;
      out.y = e.button.y;
      out.window = window(e.button.windowID);
      return out;
    }
    case SDL_MOUSEMOTION:
      // While a button is held SDL captures the mouse, so coordinates beyond
      // the window's edges arrive too; the thumbs rely on that.
      out.kind = EventKind::MouseMove;
      out.x = e.motion.x;
      out.y = e.motion.y;
      out.window = window(e.motion.windowID);
      return out;
    case SDL_MOUSEWHEEL:
      out.kind = EventKind::Wheel;
      out.wheel_delta = (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) * kWheelDeltaPerNotch;
      out.window = window(e.wheel.windowID);
      return out;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat arrives as further key-downs, as the reader expects.
      out.kind = e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
      out.key = VirtualKeyFromSdl(e.key.keysym);
      out.window = window(e.key.windowID);
      return out;
    case SDL_WINDOWEVENT:
      // Alt+F4, the task bar's close, a window manager's close message.
      if (e.window.event != SDL_WINDOWEVENT_CLOSE) return std::nullopt;
      out.kind = EventKind::Quit;
      out.window = window(e.window.windowID);
      return out;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // Direct3D loses its textures' contents with the device (a mode
      // switch, Alt+Tab, a locked screen on Windows).
      out.kind = EventKind::FrameLost;
      return out;
    default:
      // SDL_QUIT only follows the close of the last window, already seen as
      // that window's close request.
      return std::nullopt;
  }
}

}  // namespace platform
