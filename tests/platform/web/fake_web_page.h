#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/web/web_page.h"

// A page for the web backend's tests: a clock the test sets (sleeping moves
// it), a size the test chooses, and a canvas that takes what is put into it
// as a browser's would, with a record of every call.
class FakeWebPage final : public platform::WebPage {
 public:
  double now = 0;
  int page_width = 1280;
  int page_height = 1024;
  std::vector<uint32_t> sleeps;
  // Called after each sleep: the input a page would hand over meanwhile.
  std::function<void()> while_asleep;

  int canvas_width = 0;
  int canvas_height = 0;
  int resizes = 0;
  std::vector<platform::FrameArea> puts;
  std::vector<uint8_t> canvas;  // RGBA bytes

  int media_opened = 0;
  int media_closed = 0;
  std::vector<platform::MediaSessionState> media_shown;

  // The canvas's pixel as 0xAARRGGBB.
  uint32_t pixel(int x, int y) const {
    const uint8_t* p = &canvas[(static_cast<size_t>(y) * canvas_width + x) * 4];
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 |
           p[2];
  }

  double now_ms() override { return now; }
  void sleep_ms(uint32_t ms) override {
    sleeps.push_back(ms);
    now += ms;
    if (while_asleep) while_asleep();
  }
  int width() override { return page_width; }
  int height() override { return page_height; }

  void resize_canvas(int width, int height) override {
    // A canvas given a size is cleared to transparent black.
    canvas_width = width;
    canvas_height = height;
    canvas.assign(static_cast<size_t>(width) * height * 4, 0);
    ++resizes;
  }

  void put_canvas(const uint8_t* rgba, int width, int height, const platform::FrameArea& area) override {
    puts.push_back(area);
    // As putImageData with a dirty rectangle: only the area, and only where
    // it lies on the canvas.
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height || x >= canvas_width || y >= canvas_height) continue;
        for (int c = 0; c < 4; ++c) {
          canvas[(static_cast<size_t>(y) * canvas_width + x) * 4 + c] =
              rgba[(static_cast<size_t>(y) * width + x) * 4 + c];
        }
      }
    }
  }

  void open_media_session() override { ++media_opened; }
  void show_media_session(const platform::MediaSessionState& state) override { media_shown.push_back(state); }
  void close_media_session() override { ++media_closed; }
};
