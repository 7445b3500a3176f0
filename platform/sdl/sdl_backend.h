#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/sdl_display_modes.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_main_window.h"
#include "platform/sdl/sdl_video.h"
#include "platform/system/backend.h"

namespace platform {

class X11ErrorHandling;

// The real clock, screen, keyboard and mouse through SDL2, put together from
// one part per concern: SDL started (SdlVideo), the windows and their
// drawing (SdlMainWindow), waiting for events and turning them into ours
// (SdlInput), and the display's modes (SdlDisplayModes). The sound is
// SdlAudio's.
class SdlBackend : public Clock, public WindowSystem, public DisplayModes {
 public:
  // Throws std::runtime_error when SDL can't start or has no real display.
  explicit SdlBackend(ScreenMode screen_mode = ScreenMode::Switched);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  uint32_t tick_count() override;
  ScreenMode screen_mode() const override { return window_.screen_mode(); }
  std::optional<Event> wait_event(uint32_t timeout_ms) override { return input_.WaitEvent(timeout_ms); }
  void show_window(const std::string& title, int left, int top, int width, int height) override {
    window_.Show(title, left, top, width, height);
  }
  void move_window(int left, int top, int width, int height) override { window_.Move(left, top, width, height); }
  void raise_window() override { window_.Raise(); }
  void present(const uint32_t* pixels, int width, int height, std::span<const FrameArea> changed) override {
    window_.Present(pixels, width, height, changed);
  }
  std::unique_ptr<BoxWindow> open_box(const BoxRequest& request) override { return window_.OpenBox(request); }
  DisplayMode current_display_mode() override { return display_modes_.current_display_mode(); }
  std::vector<DisplayMode> display_modes() override { return display_modes_.display_modes(); }
  bool change_display_mode(const DisplayModeRequest& request) override {
    return display_modes_.change_display_mode(request);
  }
  void cursor_position(int& x, int& y) override { input_.CursorPosition(x, y); }

 private:
  // In this order: SDL starts first and quits last; the signals are caught
  // once SDL runs on a real display.
  SdlVideo video_;
  SdlMainWindow window_;
  SdlDisplayModes display_modes_;
  SdlInput input_;
  // Protocol errors logged, not fatal, while the backend lives (X11 only).
  std::unique_ptr<X11ErrorHandling> x11_errors_;
};

}  // namespace platform
