#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_audio_output.h"
#include "platform/system/backend.h"

namespace quorvel_test {

// A backend whose only working part is audio: a headless output the test
// advances by hand, or none at all when `has_output` is false.
class FakeBackend : public platform::Backend {
 public:
  // The output handed out, which notes when the library closes it.
  class Output : public platform::HeadlessAudioOutput {
   public:
    Output(int rate, platform::AudioSource& source, bool& closed)
        : HeadlessAudioOutput(rate, source), closed_(closed) {
      closed_ = false;
    }
    ~Output() override { closed_ = true; }

   private:
    bool& closed_;
  };

  explicit FakeBackend(bool has_output = true) : has_output_(has_output) {}

  // The last output opened; valid while `output_closed` is false.
  Output* output = nullptr;
  bool output_closed = true;
  int opens = 0;
  int requested_rate = 0;

  std::unique_ptr<platform::AudioOutput> open_audio(int rate, platform::AudioSource& source) override {
    ++opens;
    requested_rate = rate;
    if (!has_output_) return nullptr;
    auto opened = std::make_unique<Output>(rate, source, output_closed);
    output = opened.get();
    return opened;
  }
  uint32_t tick_count() override { return 0; }
  platform::ScreenMode screen_mode() const override { return platform::ScreenMode::Switched; }

  std::optional<platform::Event> wait_event(uint32_t) override { return std::nullopt; }
  void show_window(const std::string&, int, int, int, int) override {}
  void move_window(int, int, int, int) override {}
  void present(const uint32_t*, int, int, std::span<const platform::FrameArea>) override {}
  std::unique_ptr<platform::BoxWindow> open_box(const platform::BoxRequest&) override { return nullptr; }
  platform::DisplayMode current_display_mode() override { return {}; }
  std::vector<platform::DisplayMode> display_modes() override { return {}; }
  bool change_display_mode(const platform::DisplayModeRequest&) override { return false; }
  void cursor_position(int& x, int& y) override { x = y = 0; }

 private:
  bool has_output_;
};

}  // namespace quorvel_test
