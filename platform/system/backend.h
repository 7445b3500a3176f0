#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/audio_output.h"
#include "platform/system/devmode.h"
#include "platform/system/event.h"

namespace platform {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int refresh_rate = 0;  // hertz; 0 or 1 name the hardware's default rate
  int bits_per_pixel = 32;
};

enum class MessageIcon { None, Error };

// Everything the program needs from the machine it runs on. Two implementations:
// the SDL backend (a real window, real audio) and the headless backend (a virtual
// clock, injected input, logs) that the tests drive. All calls come from the UI
// thread except where a method says otherwise.
class Backend {
 public:
  virtual ~Backend() = default;

  // Milliseconds since an arbitrary start, wrapping modulo 2^32.
  virtual uint32_t tick_count() = 0;

  // Waits at most timeout_ms for the next input event; nothing on timeout.
  // The headless backend never waits: it returns queued events only.
  virtual std::optional<Event> wait_event(uint32_t timeout_ms) = 0;

  // Shows the borderless window of client size width x height at (left, top).
  virtual void show_window(const std::string& title, int left, int top, int width, int height) = 0;
  virtual void move_window(int left, int top, int width, int height) = 0;

  // Hands over a composed frame of 0xAARRGGBB pixels, row-major, top-down.
  virtual void present(const uint32_t* pixels, int width, int height) = 0;

  // A modal box with one OK button; returns when it has been dismissed.
  virtual void message_box(const std::string& caption, const std::string& text, MessageIcon icon) = 0;

  // The current mode of the primary display.
  virtual DisplayMode current_display_mode() = 0;
  // The display's list of modes, mode 0 first.
  virtual std::vector<DisplayMode> display_modes() = 0;
  // A temporary switch (CDS_FULLSCREEN in `flags`) to the closest mode the
  // display offers to what `request` flags in dmFields; members it does not
  // flag stay as they are. False if refused.
  virtual bool change_display_mode(const DEVMODEA& request, uint32_t flags) = 0;

  // The pointer's position in screen coordinates.
  virtual void cursor_position(int& x, int& y) = 0;

  // Opens the default output at `rate` frames a second, pulling from `source`
  // (which must outlive the output). Nothing when no output can be opened.
  virtual std::unique_ptr<AudioOutput> open_audio(int rate, AudioSource& source) = 0;
};

}  // namespace platform
