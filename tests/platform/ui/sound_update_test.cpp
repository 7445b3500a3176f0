#include <memory>
#include <vector>

#include "tests/platform/ui/toolkit_fixture.h"

namespace {

// A sound output that notes, each time the loop lets it follow, whether the
// timer has pressed play yet.
class WatchingOutputs : public platform::AudioOutputs {
 public:
  explicit WatchingOutputs(const bool& pressed) : pressed_(pressed) {}
  std::unique_ptr<platform::AudioOutput> open_audio(int /*rate*/, platform::AudioSource& /*source*/) override {
    return nullptr;
  }
  void update(uint32_t now_ms) override { seen.push_back({now_ms, pressed_}); }
  struct Seen {
    uint32_t at_ms;
    bool pressed;
  };
  std::vector<Seen> seen;

 private:
  const bool& pressed_;
};

// A press made by a timer (the track clock starting the next track) reaches
// the sound output in the same round of the loop: an output that renders a
// second ahead would otherwise start the track only when the loop next woke.
TEST(SoundUpdate, ATimersPressReachesTheOutputInTheRoundItWasMade) {
  platform::HeadlessBackend headless;
  headless.set_tick_count(5000);
  bool pressed = false;
  WatchingOutputs outputs(pressed);
  ui::Application app(platform::Backend(headless, headless, headless, outputs),
                      std::make_unique<ui::FontLibrary>(testing_support::PinnedFontFile()));
  ui::Form form(app);
  app.SetMainForm(&form);
  form.ShowWindow();
  ui::Timer* track_clock = form.AddTimer("Timer2");
  track_clock->SetInterval(100);
  track_clock->OnTimer = [&pressed] { pressed = true; };
  track_clock->SetEnabled(true);

  app.RunVirtualTime(100, [&headless](uint32_t step) { headless.advance_clock(step); });

  ASSERT_FALSE(outputs.seen.empty());
  EXPECT_EQ(outputs.seen.back().at_ms, 5100u);
  EXPECT_TRUE(outputs.seen.back().pressed) << "the output heard of the press only in a later round";
}

}  // namespace
