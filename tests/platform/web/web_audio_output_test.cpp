#include "platform/web/web_audio_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/audio/counting_source.h"

namespace {

using platform::WebAudioOutput;
using quorvel_test::CountingSource;

constexpr int kRate = 44100;
constexpr std::size_t kAhead = kRate * WebAudioOutput::kAheadMs / 1000;
constexpr std::size_t kRequest = kRate * WebAudioOutput::kRequestMs / 1000;

// A source whose course the test changes, as presses change the jukebox's.
class PressedSource : public CountingSource {
 public:
  uint64_t changes() override { return course; }
  bool goes_on_from(uint64_t /*changes*/) override { return resumed; }

  // A press: a new course, the music silent or not after it, and whether
  // it resumed the music that was held.
  void Press(bool silent, bool resume = false) {
    ++course;
    quiet = silent;
    resumed = resume;
  }

  uint64_t course = 0;
  bool resumed = false;
};

// Records what the page's player is told; frames handed over are described
// by their first frame's count and their length.
class RecordingPageSound : public platform::PageSound {
 public:
  bool open(int rate, std::size_t ahead, std::size_t request, Listener& l) override {
    calls.push_back("open " + std::to_string(rate) + " " + std::to_string(ahead) + " " + std::to_string(request));
    listener = &l;
    return opens;
  }
  void close() override { calls.push_back("close"); }
  void queue(const int16_t* stereo, std::size_t frames) override {
    calls.push_back("queue " + std::to_string(static_cast<uint16_t>(stereo[0])) + "+" + std::to_string(frames));
  }
  void play() override { calls.push_back("play"); }
  void hold() override { calls.push_back("hold"); }
  void flush() override { calls.push_back("flush"); }
  void rest() override { calls.push_back("rest"); }

  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

  bool opens = true;
  Listener* listener = nullptr;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(WebAudioOutput, HandsThePlayerTheMusicAheadAsItAsks) {
  RecordingPageSound page;
  PressedSource source;
  {
    auto output = WebAudioOutput::Open(page, kRate, source);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->sample_rate(), kRate);
    // The first piece goes with the play, without waiting to be asked.
    EXPECT_EQ(page.Take(), (Calls{"open 44100 44100 11025", "flush", "queue 0+11025", "play"}));
    page.listener->FramesWanted(kAhead - kRequest);
    page.listener->FramesWanted(kRequest);
    EXPECT_EQ(page.Take(), (Calls{"queue 11025+33075", "queue 44100+11025"}));
    output->Update(0);
    output->Update(5000);  // playing: nothing to do
    EXPECT_EQ(page.Take(), Calls{});
  }
  EXPECT_EQ(page.Take(), Calls{"close"});
}

TEST(WebAudioOutput, APauseKeepsWhatThePlayerHeldForTheResume) {
  RecordingPageSound page;
  PressedSource source;
  auto output = WebAudioOutput::Open(page, kRate, source);
  page.Take();

  // Paused: the player stops at once; a request already on its way is not
  // answered, so nothing is rendered past what the player holds.
  source.Press(true);
  output->Update(100);
  page.listener->FramesWanted(kRequest);
  EXPECT_EQ(page.Take(), Calls{"hold"});
  EXPECT_EQ(source.rendered, kRequest);

  // Resumed: what it held plays first, and the music goes on after it.
  source.Press(false, true);
  output->Update(200);
  EXPECT_EQ(page.Take(), (Calls{"queue 11025+11025", "play"}));

  // Anything else (here the next track) drops what it held.
  source.Press(false);
  output->Update(300);
  EXPECT_EQ(page.Take(), (Calls{"hold", "flush", "queue 22050+11025", "play"}));
}

TEST(WebAudioOutput, ThePageAudioRestsASecondAfterNothingPlays) {
  RecordingPageSound page;
  PressedSource source;
  auto output = WebAudioOutput::Open(page, kRate, source);
  page.Take();

  // Stopped at 1000: the audio rests at 2000, and the loop wakes for it.
  source.Press(true);
  output->Update(1000);
  EXPECT_EQ(output->MillisecondsToNextUpdate(1000, 5000), 1000u);
  output->Update(1999);
  EXPECT_EQ(page.Take(), Calls{"hold"});
  EXPECT_EQ(output->MillisecondsToNextUpdate(1999, 5000), 1u);
  output->Update(2000);
  EXPECT_EQ(page.Take(), Calls{"rest"});
  EXPECT_EQ(output->MillisecondsToNextUpdate(2000, 5000), 5000u);
  output->Update(9000);
  EXPECT_EQ(page.Take(), Calls{});

  // A music that ends by itself changes nothing: the player first plays
  // out what it holds, a second more.
  source.Press(false);
  output->Update(10000);
  page.Take();
  source.quiet = true;
  output->Update(11000);
  output->Update(12999);
  EXPECT_EQ(page.Take(), Calls{});
  output->Update(13000);
  EXPECT_EQ(page.Take(), (Calls{"hold", "rest"}));
  // Its silence is not kept for the next play.
  source.Press(false, true);
  output->Update(14000);
  EXPECT_EQ(page.Take(), (Calls{"flush", "queue 22050+11025", "play"}));
}

TEST(WebAudioOutput, NoneWhereThePageHasNoSound) {
  RecordingPageSound page;
  page.opens = false;
  PressedSource source;
  EXPECT_EQ(WebAudioOutput::Open(page, kRate, source), nullptr);
  // Opened silent, it waits for the music to play.
  page.opens = true;
  source.quiet = true;
  auto output = WebAudioOutput::Open(page, kRate, source);
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(page.Take(), (Calls{"open 44100 44100 11025", "open 44100 44100 11025"}));
  EXPECT_EQ(source.rendered, 0u);
}

}  // namespace
