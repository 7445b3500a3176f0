/*
 * Holds a box's latest picture and has the backend redraw its area after a present and at
 * destruction.
 */
#include "platform/web/web_box_window.h"

#include "platform/web/web_backend.h"

namespace platform {

WebBoxWindow::WebBoxWindow(WebBackend& backend, uint32_t id, int left, int top, int width, int height)
    : backend_(backend), id_(id), left_(left), top_(top), width_(width), height_(height) {}

WebBoxWindow::~WebBoxWindow() { backend_.box_closed(*this); }

void WebBoxWindow::present(const uint32_t* pixels, int width, int height) {
  // A picture of another size is dropped, because the backend indexes pixels_ by the box's fixed
  // width and height.
  if (width != width_ || height != height_) return;
  pixels_.assign(pixels, pixels + static_cast<size_t>(width) * height);
  backend_.box_changed(*this);
}

}  // namespace platform
