#pragma once

#include "platform/web/web_page.h"

namespace platform {

// The page the program runs in, reached through Emscripten: index.html sets
// Module.quorvelCanvas and Module.quorvelFitCanvas, and exports the
// program's quorvel_media for the media session's buttons.
class BrowserPage final : public WebPage {
 public:
  double now_ms() override;
  void sleep_ms(uint32_t ms) override;
  int width() override;
  int height() override;
  void resize_canvas(int width, int height) override;
  void put_canvas(const uint8_t* rgba, int width, int height, const FrameArea& area) override;
  void open_media_session() override;
  void show_media_session(const MediaSessionState& state) override;
  void close_media_session() override;
};

}  // namespace platform
