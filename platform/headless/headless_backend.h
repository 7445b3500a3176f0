#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/codecs/bitmap.h"
#include "platform/system/backend.h"

namespace platform {

class HeadlessAudioOutput;

// A backend without a screen, for tests: a virtual clock that only moves when
// the test says so, input that the test injects, the last presented frame as
// pixels, logs of message boxes, display requests and audio outputs, and
// media controls that take the test's commands and keep what they were told.
//
// A message box stays open until the test answers it. Whenever a box is open
// and no input is queued, while_box_open is called: it may move the clock,
// look at frames and push input (answer_box() presses Enter in the box). A
// box is answered at once when while_box_open is not set or returns false.
// Each box gets the lowest id no open box has, as a screen's kept box windows
// do, so a box may have the id of the one just closed.
class HeadlessBackend : public Clock,
                        public WindowSystem,
                        public DisplayModes,
                        public AudioOutputs,
                        public MediaControls {
 public:
  struct MessageRecord {
    std::string caption;
    std::string text;
    MessageIcon icon;
  };

  struct OpenBox {
    uint32_t id;
    MessageRecord message;
    Bitmap frame;
  };

  HeadlessBackend();
  ~HeadlessBackend() override;

  // The clock. advance() moves it and lets an open audio output pull the
  // samples that time takes.
  void set_tick_count(uint32_t now) { now_ = now; }
  void advance_clock(uint32_t ms);

  // Input, delivered by the next wait_event calls in order. A mouse event
  // also moves the pointer that cursor_position() reports.
  void push_event(const Event& event);
  bool has_pending_events() const { return !events_.empty(); }

  // The display: its current mode and its list of modes.
  void set_display(DisplayMode current, std::vector<DisplayMode> modes);
  const std::vector<DisplayModeRequest>& display_requests() const { return display_requests_; }
  // Whether the event loop may wait and nest, as on a desktop (the default),
  // or must hand back after every round, as in a browser; set it before the
  // program starts.
  void set_can_wait(bool can_wait) { can_wait_ = can_wait; }
  // Switched unless set; set it before the program starts.
  void set_screen_mode(ScreenMode mode) { screen_mode_ = mode; }

  // Audio: whether an output can be opened, and the one that is open.
  void set_audio_available(bool available) { audio_available_ = available; }
  HeadlessAudioOutput* audio_output() const { return audio_output_; }
  int audio_outputs_opened() const { return audio_outputs_opened_; }
  // Each time the program let its output follow: when, and whether music
  // played then.
  struct AudioUpdate {
    uint32_t at_ms;
    bool playing;
  };
  const std::vector<AudioUpdate>& audio_updates() const { return audio_updates_; }

  // Media controls: a command as the system's controls send it (an event of
  // kind Media, or Quit), handed over at the start of the next round.
  void push_media_command(const Event& command) { media_commands_.push_back(command); }
  // What the program told them on the last round, and each change of status,
  // track or playlist they were told of, in order.
  const NowPlaying& now_playing() const { return now_playing_; }
  const std::vector<NowPlaying>& media_changes() const { return media_changes_; }
  // How often the main window was brought to the front.
  int raises() const { return raises_; }

  const std::vector<MessageRecord>& messages() const { return messages_; }
  std::function<bool()> while_box_open;
  // The boxes open now, innermost last.
  const std::vector<OpenBox*>& open_boxes() const { return open_boxes_; }
  // Presses Enter in the innermost box.
  void answer_box();
  const Bitmap& frame() const { return frame_; }
  // What a graphics device reset does to a screen: the picture it held is
  // gone (black), and the program is told.
  void lose_frame();
  int frames_presented() const { return frames_presented_; }
  // What the last present changed, and how many pixels it took over: as much
  // as a screen's backend would upload.
  const std::vector<FrameArea>& last_changed() const { return last_changed_; }
  int64_t last_pixels_taken() const { return last_pixels_taken_; }
  bool window_shown() const { return window_shown_; }
  int window_left() const { return window_left_; }
  int window_top() const { return window_top_; }
  int window_width() const { return window_width_; }
  int window_height() const { return window_height_; }

  // Clock
  uint32_t tick_count() override { return now_; }
  // WindowSystem
  ScreenMode screen_mode() const override { return screen_mode_; }
  std::optional<Event> wait_event(uint32_t timeout_ms) override;
  bool can_wait() const override { return can_wait_; }
  void show_window(const std::string& title, int left, int top, int width, int height) override;
  void move_window(int left, int top, int width, int height) override;
  void raise_window() override { ++raises_; }
  void present(const uint32_t* pixels, int width, int height, std::span<const FrameArea> changed) override;
  std::unique_ptr<BoxWindow> open_box(const BoxRequest& request) override;
  void cursor_position(int& x, int& y) override;
  // DisplayModes
  DisplayMode current_display_mode() override { return current_mode_; }
  std::vector<DisplayMode> display_modes() override { return modes_; }
  bool change_display_mode(const DisplayModeRequest& request) override;
  // AudioOutputs
  std::unique_ptr<AudioOutput> open_audio(int rate, AudioSource& source) override;
  void update(uint32_t now_ms) override;
  // MediaControls
  void serve(const std::function<NowPlaying()>& now_playing, std::vector<Event>& commands) override;

  // Called by a box's window when it is closed: the mouse input and close
  // requests still queued for it are dropped.
  void box_closed(OpenBox* box);

 private:
  uint32_t now_ = 0;
  std::deque<Event> events_;
  int cursor_x_ = 0;
  int cursor_y_ = 0;
  DisplayMode current_mode_;
  std::vector<DisplayMode> modes_;
  std::vector<DisplayModeRequest> display_requests_;
  ScreenMode screen_mode_ = ScreenMode::Switched;
  bool can_wait_ = true;
  bool audio_available_ = true;
  HeadlessAudioOutput* audio_output_ = nullptr;
  int audio_outputs_opened_ = 0;
  std::vector<AudioUpdate> audio_updates_;
  std::deque<Event> media_commands_;
  NowPlaying now_playing_;
  std::vector<NowPlaying> media_changes_;
  int raises_ = 0;
  std::vector<MessageRecord> messages_;
  std::vector<OpenBox*> open_boxes_;
  Bitmap frame_;
  int frames_presented_ = 0;
  std::vector<FrameArea> last_changed_;
  int64_t last_pixels_taken_ = 0;
  bool window_shown_ = false;
  int window_left_ = 0;
  int window_top_ = 0;
  int window_width_ = 0;
  int window_height_ = 0;
};

}  // namespace platform
