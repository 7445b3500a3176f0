#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/web/web_box_window.h"

// The page's side of drawing (index.html sets Module.quorvelCanvas): the
// canvas takes the frame's size, and a rectangle of the shown picture, kept
// as RGBA bytes in the program's memory, is put into it. The view of memory
// is made anew each time, since memory may have grown since the last.
EM_JS(void, quorvel_canvas_resize, (int width, int height), {
  const canvas = Module.quorvelCanvas;
  canvas.width = width;
  canvas.height = height;
  if (Module.quorvelFitCanvas) Module.quorvelFitCanvas();
});

EM_JS(void, quorvel_canvas_put, (const uint8_t* rgba, int width, int height, int left, int top, int right, int bottom), {
  const canvas = Module.quorvelCanvas;
  const picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
  canvas.getContext("2d").putImageData(picture, 0, 0, left, top, right - left, bottom - top);
  // The page may show the frame through a scaled copy of its own.
  if (Module.quorvelFrameDrawn) Module.quorvelFrameDrawn(left, top, right, bottom);
  const times = Module.quorvelTimes;
  if (times && times.firstFrame === null) times.firstFrame = performance.now();
});

EM_JS(int, quorvel_page_width, (), { return window.innerWidth; });
EM_JS(int, quorvel_page_height, (), { return window.innerHeight; });

namespace platform {

namespace {

FrameArea Clipped(FrameArea a, int width, int height) {
  return {std::max(a.left, 0), std::max(a.top, 0), std::min(a.right, width), std::min(a.bottom, height)};
}

bool IsMouse(EventKind kind) {
  return kind == EventKind::MouseDown || kind == EventKind::MouseUp || kind == EventKind::MouseMove;
}

}  // namespace

WebBackend::WebBackend(Waiting waiting) : waiting_(waiting) {}
WebBackend::~WebBackend() = default;

uint32_t WebBackend::tick_count() {
  // The page's monotonic clock, in whole milliseconds, wrapping as the
  // program's tick arithmetic expects.
  return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now()));
}

void WebBackend::push_event(const Event& event) {
  Event e = event;
  if (IsMouse(e.kind)) {
    cursor_x_ = e.x;
    cursor_y_ = e.y;
    // A box is a window of its own: the mouse over it is its input, in its
    // coordinates, and a press on it holds the pointer until let go.
    if (box_ != nullptr) {
      const bool over_box = e.x >= box_->left() && e.x < box_->left() + box_->width() && e.y >= box_->top() &&
                            e.y < box_->top() + box_->height();
      if (over_box || box_pressed_) {
        e.window = box_->id();
        e.x -= box_->left();
        e.y -= box_->top();
      }
      if (e.kind == EventKind::MouseDown && over_box) box_pressed_ = true;
      if (e.kind == EventKind::MouseUp) box_pressed_ = false;
    }
  }
  events_.push_back(e);
}

std::optional<Event> WebBackend::wait_event(uint32_t timeout_ms) {
  if (waiting_ == Waiting::Sleeping) {
    // Input arrives while the program sleeps; a short slice keeps its
    // answer quick.
    constexpr uint32_t kSliceMs = 4;
    const uint32_t start = tick_count();
    while (events_.empty() && tick_count() - start < timeout_ms) {
      emscripten_sleep(std::min(kSliceMs, timeout_ms - (tick_count() - start)));
    }
  }
  if (events_.empty()) return std::nullopt;
  Event e = events_.front();
  events_.pop_front();
  return e;
}

void WebBackend::show_window(const std::string& /*title*/, int /*left*/, int /*top*/, int width, int height) {
  move_window(0, 0, width, height);
}

void WebBackend::move_window(int /*left*/, int /*top*/, int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  frame_.assign(static_cast<size_t>(width) * height, 0xFF000000u);
  shown_.assign(frame_.size() * 4, 0);
  quorvel_canvas_resize(width, height);
  Show({0, 0, width, height});
}

void WebBackend::present(const uint32_t* pixels, int width, int height, std::span<const FrameArea> changed) {
  if (width != width_ || height != height_) move_window(0, 0, width, height);
  const FrameArea whole{0, 0, width, height};
  const std::span<const FrameArea> areas = changed.empty() ? std::span<const FrameArea>(&whole, 1) : changed;
  for (const FrameArea& area : areas) {
    const FrameArea a = Clipped(area, width, height);
    for (int y = a.top; y < a.bottom; ++y) {
      const size_t row = static_cast<size_t>(y) * width;
      std::copy(pixels + row + a.left, pixels + row + a.right, frame_.begin() + row + a.left);
    }
    Show(a);
  }
}

void WebBackend::Show(const FrameArea& area) {
  const FrameArea a = Clipped(area, width_, height_);
  if (a.left >= a.right || a.top >= a.bottom) return;
  const bool boxed = box_ != nullptr && !box_->pixels().empty();
  for (int y = a.top; y < a.bottom; ++y) {
    for (int x = a.left; x < a.right; ++x) {
      uint32_t p = frame_[static_cast<size_t>(y) * width_ + x];
      if (boxed) {
        const int bx = x - box_->left();
        const int by = y - box_->top();
        if (bx >= 0 && bx < box_->width() && by >= 0 && by < box_->height()) {
          p = box_->pixels()[static_cast<size_t>(by) * box_->width() + bx];
        }
      }
      uint8_t* out = &shown_[(static_cast<size_t>(y) * width_ + x) * 4];
      out[0] = static_cast<uint8_t>(p >> 16);
      out[1] = static_cast<uint8_t>(p >> 8);
      out[2] = static_cast<uint8_t>(p);
      out[3] = 0xFF;
    }
  }
  quorvel_canvas_put(shown_.data(), width_, height_, a.left, a.top, a.right, a.bottom);
}

std::unique_ptr<BoxWindow> WebBackend::open_box(const BoxRequest& request) {
  // Centred on the frame, as a desktop centres it on the screen; a box
  // larger than the frame keeps its top-left corner in view.
  const int left = std::max(0, (width_ - request.width) / 2);
  const int top = std::max(0, (height_ - request.height) / 2);
  auto box = std::make_unique<WebBoxWindow>(*this, ++last_box_id_, left, top, request.width, request.height);
  box_ = box.get();
  box_pressed_ = false;
  return box;
}

void WebBackend::box_changed(const WebBoxWindow& box) {
  if (&box != box_) return;
  Show({box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
}

void WebBackend::box_closed(const WebBoxWindow& box) {
  if (&box != box_) return;
  box_ = nullptr;
  box_pressed_ = false;
  Show({box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
}

void WebBackend::cursor_position(int& x, int& y) {
  x = cursor_x_;
  y = cursor_y_;
}

DisplayMode WebBackend::current_display_mode() { return {quorvel_page_width(), quorvel_page_height(), 60, 32}; }

std::vector<DisplayMode> WebBackend::display_modes() { return {current_display_mode()}; }

}  // namespace platform
