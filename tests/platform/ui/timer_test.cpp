#include <vector>

#include "tests/platform/ui/toolkit_fixture.h"

namespace {

class TimerTest : public ToolkitTest {
 protected:
  TimerTest() {
    timer = form.AddTimer("T");
    timer->SetInterval(100);
    timer->OnTimer = [this] { ticks.push_back(backend.tick_count()); };
  }
  ui::Timer* timer;
  std::vector<uint32_t> ticks;
};

TEST_F(TimerTest, FirstTickComesOnePeriodAfterSwitchingOn) {
  timer->SetEnabled(true);  // at 5000
  advance(99);
  EXPECT_TRUE(ticks.empty());
  advance(1);
  advance(250);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{5100, 5200, 5300}));
}

TEST_F(TimerTest, SwitchingOnARunningTimerChangesNothing) {
  timer->SetEnabled(true);
  advance(60);
  timer->SetEnabled(true);  // the period is not restarted
  advance(40);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{5100}));
}

TEST_F(TimerTest, SwitchedOffAndOnAgainStartsAFreshPeriod) {
  timer->SetEnabled(true);
  advance(60);
  timer->SetEnabled(false);
  timer->SetEnabled(true);  // at 5060
  advance(140);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{5160}));
}

TEST_F(TimerTest, ALateTimerTicksOnceAndNeverPilesUp) {
  timer->SetEnabled(true);
  backend.advance_clock(1000);  // the loop was busy for a second
  app.ProcessPending();
  EXPECT_EQ(ticks, (std::vector<uint32_t>{6000}));
  advance(100);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{6000, 6100}));
}

TEST_F(TimerTest, DeadlinesAcrossTheClockWrap) {
  backend.set_tick_count(0xFFFFFFC0u);  // 64 ms before the 32-bit wrap
  timer->SetEnabled(true);
  advance(250);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{0x24u, 0x88u}));  // 100 and 200 ms on
}

TEST_F(TimerTest, TheLoopSleepsUntilTheEarliestDeadline) {
  EXPECT_EQ(app.MillisecondsToNextTimer(1000), 1000u);  // nothing on: the cap
  ui::Timer* fast = form.AddTimer("F");
  fast->SetInterval(10);
  timer->SetEnabled(true);
  fast->SetEnabled(true);
  EXPECT_EQ(app.MillisecondsToNextTimer(1000), 10u);
  backend.advance_clock(4);
  EXPECT_EQ(app.MillisecondsToNextTimer(1000), 6u);
}

TEST_F(TimerTest, ARestingTimerNeitherTicksNorWakesTheLoopAndKeepsItsBeat) {
  timer->SetEnabled(true);  // at 5000: its beat falls on 5100, 5200, ...
  advance(130);
  timer->SetResting(true);  // at 5130
  EXPECT_EQ(app.MillisecondsToNextTimer(1000), 1000u);
  advance(400);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{5100}));
  timer->SetResting(false);  // at 5530: the next beat is 5600, not 5630
  EXPECT_TRUE(timer->Enabled());
  EXPECT_EQ(app.MillisecondsToNextTimer(1000), 70u);
  advance(170);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{5100, 5600, 5700}));
  // Waking on a beat, it ticks at once.
  timer->SetResting(true);
  advance(100);  // at 5800
  timer->SetResting(false);
  EXPECT_EQ(app.MillisecondsToNextTimer(1000), 0u);
}

TEST_F(TimerTest, AfterARestOfAnyLengthItTicksOnItsNextBeatFromNow) {
  // A month is more than 2^31 ms: compared with signed differences, a
  // deadline left that far back reads as one far ahead.
  constexpr uint32_t kMonthMs = 30u * 24 * 60 * 60 * 1000;
  struct Case {
    const char* what;
    uint32_t switched_on;
    uint32_t rest_ms;
  } cases[] = {
      {"a month", 5000, kMonthMs + 30},
      {"across the clock's wrap", 0xFFFFFFC0u, 1030},
      {"a month across the wrap", 0xF0000000u, kMonthMs + 30},
  };
  for (const Case& c : cases) {
    backend.set_tick_count(c.switched_on);
    timer->SetEnabled(false);
    timer->SetEnabled(true);  // its beats: switched_on + 100, + 200, ...
    timer->SetResting(true);
    backend.advance_clock(c.rest_ms);
    const uint32_t woke = backend.tick_count();
    timer->SetResting(false);
    EXPECT_EQ(app.MillisecondsToNextTimer(1000), 70u) << c.what;
    ticks.clear();
    advance(200);
    EXPECT_EQ(ticks, (std::vector<uint32_t>{woke + 70, woke + 170})) << c.what;
    timer->SetResting(true);
  }
}

TEST_F(TimerTest, ItsFirstTickFromAMomentOnFallsOnItsBeat) {
  timer->SetEnabled(true);  // at 5000: its beats are 5100, 5200, ...
  struct Case {
    uint32_t from;
    uint32_t next_tick;
  } cases[] = {
      {5750, 5800},  // later
      {5330, 5400},  // earlier again
      {5200, 5200},  // on a beat
      {4000, 5100},  // never before its first beat
      {5000 + 0x90000000u, 5100},  // more than 2^31 ms ahead: as now
  };
  for (const Case& c : cases) {
    timer->TickFirstOnBeatFrom(c.from);
    EXPECT_EQ(timer->Deadline(), c.next_tick) << c.from;
  }
  timer->TickFirstOnBeatFrom(5750);
  advance(1000);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{5800, 5900, 6000}));
  // Never again on the beat it has just ticked on.
  timer->TickFirstOnBeatFrom(6000);
  EXPECT_EQ(timer->Deadline(), 6100u);
}

TEST_F(TimerTest, AnErrorInATickIsShownAndTheTimerGoesOn) {
  timer->OnTimer = [this] {
    ticks.push_back(backend.tick_count());
    throw ui::Exception("Tick failed");
  };
  timer->SetEnabled(true);
  advance(200);
  EXPECT_EQ(ticks.size(), 2u);
  ASSERT_EQ(backend.messages().size(), 2u);
  EXPECT_EQ(backend.messages()[0].text, "Tick failed.");
  EXPECT_EQ(backend.messages()[0].caption, "Title");
  EXPECT_EQ(backend.messages()[0].icon, platform::MessageIcon::Error);
}

TEST(ErrorBoxText, FullStopOnlyWhenTheLastCharacterSortsAfterIt) {
  struct Case {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Cannot open file /m/a.png", "Cannot open file /m/a.png."},
      {"Unknown picture file extension (.txt)", "Unknown picture file extension (.txt)"},
      {"Already ends.", "Already ends."},
      {"Ends in a comma,", "Ends in a comma,"},
      {"Ends in a slash/", "Ends in a slash/."},
      {"Ends in a digit 7", "Ends in a digit 7."},
      {"", ""},
  };
  for (const Case& k : cases) EXPECT_EQ(ui::Application::ErrorBoxText(k.message), k.shown);
}

}  // namespace
