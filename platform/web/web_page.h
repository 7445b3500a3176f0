#pragma once

#include <cstdint>
#include <string>

#include "platform/system/window_system.h"

namespace platform {

// What the browser's media session is told to show: the track, the
// magazine as the album, "playing" or "paused", and the track's length and
// position in seconds (a length of 0: none known).
struct MediaSessionState {
  std::string title;
  std::string artist;
  std::string album;
  std::string playback;
  double duration_s = 0;
  double position_s = 0;
};

// Everything the web backend asks of the page it runs in: its clock, its
// size, its canvas and the browser's media session. BrowserPage makes these
// calls into the page; the tests put a recording page in its place.
class WebPage {
 public:
  virtual ~WebPage() = default;

  // The page's monotonic clock in milliseconds.
  virtual double now_ms() = 0;
  // Sleeps in the browser, which takes its input meanwhile (only a program
  // built with ASYNCIFY can).
  virtual void sleep_ms(uint32_t ms) = 0;
  // The page's inner size in CSS pixels.
  virtual int width() = 0;
  virtual int height() = 0;

  // The canvas takes the frame's size, and the page fits it again.
  virtual void resize_canvas(int width, int height) = 0;
  // Puts `area` of a picture of width x height RGBA bytes into the canvas,
  // at the same place. The bytes stay the caller's.
  virtual void put_canvas(const uint8_t* rgba, int width, int height, const FrameArea& area) = 0;

  // The browser's media session: its buttons call the program back (with
  // MediaCommand's numbers) from opening to closing.
  virtual void open_media_session() = 0;
  virtual void show_media_session(const MediaSessionState& state) = 0;
  virtual void close_media_session() = 0;
};

}  // namespace platform
