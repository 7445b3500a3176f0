#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cstring>

#include "platform/headless/headless_audio_output.h"
#include "platform/system/tracked_output.h"

namespace platform {

namespace {

// Keeps a copy of a presented picture, sized as it was presented.
void CopyPicture(Bitmap& to, const uint32_t* pixels, int width, int height) {
  if (to.width != width || to.height != height) to = Bitmap(width, height);
  std::memcpy(to.pixels.data(), pixels, to.pixels.size() * sizeof(uint32_t));
}

// A box's window: it keeps what was presented in it, and leaves the list of
// open boxes when the toolkit closes it.
class HeadlessBoxWindow : public BoxWindow {
 public:
  HeadlessBoxWindow(HeadlessBackend& backend, HeadlessBackend::OpenBox box)
      : backend_(backend), box_(std::move(box)) {}
  ~HeadlessBoxWindow() override { backend_.box_closed(&box_); }
  HeadlessBackend::OpenBox* box() { return &box_; }
  uint32_t id() const override { return box_.id; }
  void present(const uint32_t* pixels, int width, int height) override {
    CopyPicture(box_.frame, pixels, width, height);
  }

 private:
  HeadlessBackend& backend_;
  HeadlessBackend::OpenBox box_;
};

}  // namespace

HeadlessBackend::HeadlessBackend()
    : current_mode_{1280, 1024, 60, 32},
      modes_{{640, 480, 60, 32}, {800, 600, 60, 32}, {1024, 768, 60, 32}, {1280, 1024, 60, 32}} {}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::advance_clock(uint32_t ms) {
  now_ += ms;
  if (audio_output_ != nullptr) audio_output_->advance(ms);
}

void HeadlessBackend::set_display(DisplayMode current, std::vector<DisplayMode> modes) {
  current_mode_ = current;
  modes_ = std::move(modes);
}

void HeadlessBackend::push_event(const Event& event) { events_.push_back(event); }

void HeadlessBackend::serve(const std::function<NowPlaying()>& now_playing, std::vector<Event>& commands) {
  const NowPlaying now = now_playing();
  if (now.DiffersFrom(now_playing_)) media_changes_.push_back(now);
  now_playing_ = now;
  commands.insert(commands.end(), media_commands_.begin(), media_commands_.end());
  media_commands_.clear();
}

void HeadlessBackend::lose_frame() {
  std::fill(frame_.pixels.begin(), frame_.pixels.end(), 0u);
  push_event({.kind = EventKind::FrameLost});
}

std::optional<Event> HeadlessBackend::wait_event(uint32_t /*timeout_ms*/) {
  if (events_.empty() && !open_boxes_.empty()) {
    if (!while_box_open || !while_box_open()) answer_box();
  }
  if (events_.empty()) return std::nullopt;
  Event e = events_.front();
  events_.pop_front();
  if (e.kind == EventKind::MouseDown || e.kind == EventKind::MouseUp || e.kind == EventKind::MouseMove) {
    // The window lies at its left/top, so the pointer's screen position follows.
    cursor_x_ = e.x + window_left_;
    cursor_y_ = e.y + window_top_;
  }
  return e;
}

void HeadlessBackend::show_window(const std::string& /*title*/, int left, int top, int width, int height) {
  window_shown_ = true;
  move_window(left, top, width, height);
}

void HeadlessBackend::move_window(int left, int top, int width, int height) {
  window_left_ = left;
  window_top_ = top;
  window_width_ = width;
  window_height_ = height;
}

void HeadlessBackend::present(const uint32_t* pixels, int width, int height, std::span<const FrameArea> changed) {
  last_changed_.assign(changed.begin(), changed.end());
  ++frames_presented_;
  if (frame_.width != width || frame_.height != height) {
    CopyPicture(frame_, pixels, width, height);
    last_pixels_taken_ = static_cast<int64_t>(width) * height;
    return;
  }
  // The rest of the frame is as it was presented before.
  last_pixels_taken_ = 0;
  for (const FrameArea& a : changed) {
    for (int y = a.top; y < a.bottom; ++y) {
      const uint32_t* from = pixels + static_cast<std::size_t>(y) * width;
      std::copy(from + a.left, from + a.right, frame_.row(y) + a.left);
    }
    last_pixels_taken_ += static_cast<int64_t>(a.right - a.left) * (a.bottom - a.top);
  }
}

std::unique_ptr<BoxWindow> HeadlessBackend::open_box(const BoxRequest& request) {
  MessageRecord message{request.caption, request.text, request.icon};
  messages_.push_back(message);
  // The lowest id no open box has: a screen's backend keeps its box windows
  // and hands the one just closed to the next box, id and all.
  uint32_t id = 1;
  while (std::any_of(open_boxes_.begin(), open_boxes_.end(), [&](const OpenBox* b) { return b->id == id; })) ++id;
  auto window = std::make_unique<HeadlessBoxWindow>(*this, OpenBox{id, message, {}});
  open_boxes_.push_back(window->box());
  return window;
}

void HeadlessBackend::box_closed(OpenBox* box) {
  std::erase(open_boxes_, box);
  // The mouse and close requests still queued for the closed box were meant
  // for it alone; the next box gets its id and must not take them (the
  // second click of a double-click on OK would close it unseen). Keys stay:
  // they go to whichever window has the keyboard when they are read.
  std::erase_if(events_, [&](const Event& e) {
    const bool pointer = e.kind == EventKind::MouseDown || e.kind == EventKind::MouseUp ||
                         e.kind == EventKind::MouseMove || e.kind == EventKind::Wheel;
    return e.window == box->id && (pointer || e.kind == EventKind::Quit);
  });
}

void HeadlessBackend::answer_box() {
  if (open_boxes_.empty()) return;
  push_event({.kind = EventKind::KeyDown, .key = kVkReturn, .window = open_boxes_.back()->id});
}

bool HeadlessBackend::change_display_mode(const DisplayModeRequest& request) {
  display_requests_.push_back(request);
  DisplayMode wanted = current_mode_;
  wanted.width = request.width.value_or(wanted.width);
  wanted.height = request.height.value_or(wanted.height);
  wanted.refresh_rate = request.refresh_rate.value_or(wanted.refresh_rate);
  wanted.bits_per_pixel = request.bits_per_pixel.value_or(wanted.bits_per_pixel);
  // The display takes a mode it offers at the size and rate asked for; a rate
  // of 0 or 1 names the hardware's default, so any rate of that size will do.
  const bool any_rate = wanted.refresh_rate <= 1;
  auto offered = std::find_if(modes_.begin(), modes_.end(), [&](const DisplayMode& m) {
    return m.width == wanted.width && m.height == wanted.height && (any_rate || m.refresh_rate == wanted.refresh_rate);
  });
  if (offered == modes_.end()) return false;
  current_mode_ = wanted;
  if (any_rate) current_mode_.refresh_rate = offered->refresh_rate;
  return true;
}

void HeadlessBackend::cursor_position(int& x, int& y) {
  x = cursor_x_;
  y = cursor_y_;
}

std::unique_ptr<AudioOutput> HeadlessBackend::open_audio(int rate, AudioSource& source) {
  if (!audio_available_) return nullptr;
  ++audio_outputs_opened_;
  // The clock feeds the output while it is open.
  return std::make_unique<TrackedOutput<HeadlessAudioOutput>>(
      audio_output_, std::make_unique<HeadlessAudioOutput>(rate, source));
}

void HeadlessBackend::update(uint32_t now_ms) {
  audio_updates_.push_back({now_ms, audio_output_ != nullptr && !audio_output_->source_silent()});
}

}  // namespace platform
