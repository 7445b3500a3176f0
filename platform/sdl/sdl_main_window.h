#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/frame_placement.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/window_renderers.h"
#include "platform/system/window_system.h"

namespace platform {

class SdlBoxWindow;

// The reader's windows through SDL: the main window as the screen mode has it
// (by default borderless at the screen's origin), its frame presented through
// a streaming texture, and the message boxes' windows. It draws and places;
// the events that reach these windows are SdlInput's.
class SdlMainWindow {
 public:
  explicit SdlMainWindow(ScreenMode screen_mode);
  ~SdlMainWindow();
  SdlMainWindow(const SdlMainWindow&) = delete;
  SdlMainWindow& operator=(const SdlMainWindow&) = delete;

  ScreenMode screen_mode() const { return screen_mode_; }
  void Show(const std::string& title, int left, int top, int width, int height);
  void Move(int left, int top, int width, int height);
  void Raise();
  void Present(const uint32_t* pixels, int width, int height, std::span<const FrameArea> changed);
  std::unique_ptr<BoxWindow> OpenBox(const BoxRequest& request);
  // Destroys SDL's objects, the texture before its renderer and the renderer
  // before its window, the boxes' windows before the main window; a fullscreen
  // window going puts the desktop mode back.
  void Close();

  // The main window, null until it is first shown.
  SDL_Window* window() const { return window_.get(); }
  // SDL's id of the main window; 0 until it is first shown.
  uint32_t id() const;
  // Draws a window that SDL says was uncovered or resized again: the main
  // window from its texture, or the box window of that id.
  void Redraw(uint32_t sdl_window_id);
  // The device's textures are gone: the next present makes the frame's anew.
  void ForgetTexture() { texture_.reset(); }
  // A position in the main window as a position in the frame: the one
  // mapping of every pointer position the program sees.
  void WindowToFrame(int& x, int& y) const;

 private:
  void EnsureTexture(int width, int height);
  void DrawTexture();
  // Where the frame lies in the main window now.
  FramePlacement Placement() const;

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
};

}  // namespace platform
