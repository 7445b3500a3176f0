#pragma once

#include <cstdint>
#include <vector>

#include "platform/system/window_system.h"

namespace platform {

class WebBackend;

// A message box drawn into the page's one canvas, centred on the frame: a
// second canvas would share the page's, and a page has no windows above it.
class WebBoxWindow final : public BoxWindow {
 public:
  WebBoxWindow(WebBackend& backend, uint32_t id, int left, int top, int width, int height);
  ~WebBoxWindow() override;

  uint32_t id() const override { return id_; }
  void present(const uint32_t* pixels, int width, int height) override;

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The box's picture, 0xAARRGGBB, width x height; empty before the first present.
  const std::vector<uint32_t>& pixels() const { return pixels_; }

 private:
  WebBackend& backend_;
  uint32_t id_;
  int left_;
  int top_;
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace platform
