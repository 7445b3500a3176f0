#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/frame_placement.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/window_renderers.h"
#include "platform/system/backend.h"

namespace platform {

class SdlBoxWindow;
class X11ErrorHandling;

// The real clock, screen, keyboard and mouse through SDL2: the main window as
// the screen mode has it (by default borderless at the screen's origin),
// frames presented through a streaming texture, SDL's events turned into ours
// in one place, and display modes through fullscreen windows. The sound is
// SdlAudio's.
class SdlBackend : public Clock, public WindowSystem, public DisplayModes {
 public:
  // Throws std::runtime_error when SDL can't start or has no real display.
  explicit SdlBackend(ScreenMode screen_mode = ScreenMode::Switched);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  uint32_t tick_count() override;
  ScreenMode screen_mode() const override { return screen_mode_; }
  std::optional<Event> wait_event(uint32_t timeout_ms) override;
  void show_window(const std::string& title, int left, int top, int width, int height) override;
  void move_window(int left, int top, int width, int height) override;
  void raise_window() override;
  void present(const uint32_t* pixels, int width, int height, std::span<const FrameArea> changed) override;
  std::unique_ptr<BoxWindow> open_box(const BoxRequest& request) override;
  DisplayMode current_display_mode() override;
  std::vector<DisplayMode> display_modes() override;
  bool change_display_mode(const DisplayModeRequest& request) override;
  void cursor_position(int& x, int& y) override;

 private:
  std::optional<Event> Translate(const SDL_Event& e);
  void EnsureTexture(int width, int height);
  void DrawTexture();
  // Where the frame lies in the main window now.
  FramePlacement Placement() const;
  // A position in the main window as a position in the frame: the one
  // mapping of every pointer position the program sees.
  void WindowToFrame(int& x, int& y) const;
  // What ends the program when its display is gone, on whichever thread
  // met the loss: the desktop's mode put back through a connection of its own.
  void EndOnLostDisplay();

  const ScreenMode screen_mode_;
  // How the main window and the boxes' windows draw.
  WindowRenderers renderers_;

  // In this order, so that the texture goes before its renderer and the
  // renderer before its window.
  SdlWindow window_;
  SdlRenderer renderer_;
  SdlTexture texture_;
  // The message boxes' windows, kept for the whole run and reused; they go
  // before the main window.
  std::vector<std::unique_ptr<SdlBoxWindow>> box_windows_;
  int texture_width_ = 0;
  int texture_height_ = 0;
  // The desktop mode from before our first switch, put back when the program
  // ends however it ends (also on SIGINT and SIGTERM, and from another
  // thread when the display is lost: the mode is written before the flag).
  std::atomic<bool> switched_ = false;
  SDL_DisplayMode desktop_mode_{};
  // Where the last mouse event of the main window was, in the frame.
  int pointer_x_ = 0;
  int pointer_y_ = 0;
  // Protocol errors logged, not fatal, while the backend lives (X11 only).
  std::unique_ptr<X11ErrorHandling> x11_errors_;
};

}  // namespace platform
