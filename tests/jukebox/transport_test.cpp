/*
 * Works the jukebox's transport buttons and repeat switch with simulated mouse input on a virtual
 * clock, then checks the playlist position, the library's state for the current music, the track
 * clock and the samples heard. The music and the track clock are separate: a track is followed
 * when the clock's start plus duration has passed and Timer2 next ticks, not when the sound ends.
 * Many tests therefore stop or replay the music and watch what the clock does meanwhile. Where
 * sound is compared, StartListening comes before any time passes, so that sample 0 is the track's
 * beginning.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/music_library.h"
#include "tests/jukebox/music_magazine.h"
#include "tests/support/protracker_module.h"
#include "tests/support/tiny_module.h"

namespace {

using jukebox_test::Bass;
using jukebox_test::Button;
using jukebox_test::Press;
using jukebox_test::Heard;
using jukebox_test::IsSilent;
using jukebox_test::kStartTick;
using jukebox_test::kTimerPeriodMs;
using jukebox_test::MusicMagazine;
using jukebox_test::Now;
using jukebox_test::PressButton;
using jukebox_test::SamplesOf;
using jukebox_test::SongOf;
using jukebox_test::StartListening;
using jukebox_test::Stretch;
using platform::MouseButton;
using testing_support::TestProgram;

// AdvanceTo subtracts this from its target in unsigned arithmetic, so a target must not lie behind
// the present moment: at 500 ms, a target of 200 would wrap round to an advance of 4294966996 ms.
uint32_t SinceStart(TestProgram& p) { return Now(p) - kStartTick; }
// Asks about whatever handle the form holds now. Loading a track replaces the handle, so a test
// that wants the state of the earlier music has to save its handle before the press.
uint32_t StateOf(TestProgram& p) { return Bass(p).BASS_ChannelIsActive(p.form().CurrentMusic); }

// Moves the virtual clock on to `ms` after start-up.
void AdvanceTo(TestProgram& p, uint32_t ms) { p.advance_ms(ms - SinceStart(p)); }




// A press and release of any button on one spot of the window.
void PressAt(TestProgram& p, int x, int y, MouseButton button = MouseButton::Left) {
  p.press(x, y, button);
  p.release(x, y, button);
}

// Each song's title is its file number, so the caption shows which module was really loaded: index
// 4 must read "Chip - 5". The steps run on one program, each starting from the index the last one
// left.
TEST(Transport, PreviousAndNextStepThroughThePlaylistAndWrapAround) {
  MusicMagazine magazine;
  for (const char* name : {"1", "2", "3", "4", "5"}) magazine.add("Chip", std::string(name) + ".mod", SongOf(1000, name));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  struct Step {
    Button button;
    int index;
  } steps[] = {
      {Button::Previous, 4},  // previous at the first item: the last
      {Button::Next, 0},      // next at the last item: the first
      {Button::Next, 1}, {Button::Next, 2}, {Button::Previous, 1}, {Button::Previous, 0},
  };
  for (const Step& s : steps) {
    // Six steps of 300 ms add up to 1800 ms, more than one song's 1000 ms. Nothing moves on by
    // itself only because every press starts the track clock afresh.
    p.advance_ms(300);
    const uint32_t before = f.CurrentMusic;
    Press(p, s.button);
    EXPECT_EQ(f.PlaylistIndex, s.index);
    EXPECT_EQ(f.Label3->Caption(), "Chip - " + std::to_string(s.index + 1));
    EXPECT_NE(f.CurrentMusic, before) << "loaded afresh";
    EXPECT_EQ(Bass(p).BASS_ChannelIsActive(before), platform::kMusicStopped);
    EXPECT_EQ(StateOf(p), platform::kMusicPlaying);
    EXPECT_EQ(f.Clock.TrackStartTick(), Now(p));
    EXPECT_EQ(f.Clock.TrackDurationMs(), 1000u);
  }
}

// Both directions wrap onto the same item, so the index cannot show that anything happened. The
// new handle, the stopped old one and the restarted track clock do.
TEST(Transport, InAOneItemPlaylistPreviousAndNextStartTheItemAgain) {
  for (Button button : {Button::Previous, Button::Next}) {
    MusicMagazine magazine;
    magazine.add("Chip", "only.mod", quorvel_test::TinyModule::Build());
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start());
    StartListening(p);
    TForm1& f = p.form();
    p.advance_ms(600);
    const uint32_t before = f.CurrentMusic;
    // The number of samples heard so far marks where the restarted music begins in the recording.
    const std::size_t restart = Heard(p).size();
    Press(p, button);
    EXPECT_EQ(f.PlaylistIndex, 0);
    EXPECT_NE(f.CurrentMusic, before);
    EXPECT_EQ(Bass(p).BASS_ChannelIsActive(before), platform::kMusicStopped);
    EXPECT_EQ(f.Clock.TrackStartTick(), Now(p));
    // Heard again from its beginning.
    p.advance_ms(500);
    EXPECT_EQ(Stretch(Heard(p), restart, SamplesOf(500)), Stretch(Heard(p), 0, SamplesOf(500)));
  }
}

TEST(Transport, PreviousAndNextDoNothingWithAnEmptyPlaylist) {
  MusicMagazine magazine;
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  for (Button button : {Button::Previous, Button::Next}) {
    Press(p, button);
    EXPECT_EQ(p.form().PlaylistIndex, 0);
    // Handle 0 stands for no music loaded.
    EXPECT_EQ(p.form().CurrentMusic, 0u);
    EXPECT_EQ(p.form().Label3->Caption(), "");
  }
}

TEST(Transport, PlayStartsTheMusicAgainFromItsBeginning) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", quorvel_test::TinyModule::Build());
  magazine.add("Chip", "2.mod", SongOf(500));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  StartListening(p);
  TForm1& f = p.form();
  const uint32_t music = f.CurrentMusic;
  p.advance_ms(500);
  const std::size_t restart = Heard(p).size();
  Press(p, Button::Play);
  EXPECT_TRUE(f.AutoAdvance);
  EXPECT_EQ(f.CurrentMusic, music);
  EXPECT_EQ(StateOf(p), platform::kMusicPlaying);
  // The track clock is not restarted: the music is cut off where its time ends.
  EXPECT_EQ(f.Clock.TrackStartTick(), kStartTick);
  EXPECT_EQ(f.Clock.TrackDurationMs(), 1280u);
  EXPECT_FALSE(f.Clock.Paused());
  p.advance_ms(500);
  EXPECT_EQ(Stretch(Heard(p), restart, SamplesOf(500)), Stretch(Heard(p), 0, SamplesOf(500)));
  // The clock still counts from start-up, so the 1280 ms are up although the replayed music has
  // sounded for only 800 ms of its length. The item changes at the first tick from then on.
  p.advance_ms(300);  // 1300 ms after start-up
  EXPECT_EQ(f.PlaylistIndex, 1);
}

// Runs with repeat off and on, because either setting would start something once the 1000 ms are
// up: the next item, or the same one again.
TEST(Transport, StopSilencesTheMusicAndNothingFollowsIt) {
  for (bool repeat : {false, true}) {
    MusicMagazine magazine;
    magazine.add("Chip", "1.mod", SongOf(1000));
    magazine.add("Chip", "2.mod", SongOf(1000));
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start());
    StartListening(p);
    TForm1& f = p.form();
    f.RepeatTrack = repeat;
    const uint32_t music = f.CurrentMusic;
    p.advance_ms(200);
    Press(p, Button::Stop);
    EXPECT_FALSE(f.AutoAdvance) << "repeat " << repeat;
    EXPECT_EQ(StateOf(p), platform::kMusicStopped) << "repeat " << repeat;
    EXPECT_FALSE(f.Clock.Paused()) << "repeat " << repeat;
    EXPECT_EQ(f.Clock.TrackStartTick(), kStartTick) << "the clock runs on";
    const std::size_t stopped = Heard(p).size();
    p.advance_ms(3000);
    EXPECT_EQ(f.PlaylistIndex, 0) << "repeat " << repeat;
    EXPECT_EQ(f.CurrentMusic, music) << "repeat " << repeat;
    // With repeat on, a restart would leave the index at 0, so the unmoved start tick is what
    // rules it out.
    EXPECT_EQ(f.Clock.TrackStartTick(), kStartTick) << "repeat " << repeat;
    EXPECT_TRUE(IsSilent(Stretch(Heard(p), stopped, SamplesOf(3000)))) << "repeat " << repeat;
  }
}

// Stop leaves the track clock running, so Play does not grant a new 1000 ms. Played at 500, the
// song is followed at 1000; played at 1550, it is already overdue and is followed by the tick at
// 1600, not by the press itself.
TEST(Transport, PlayAfterStopIsFollowedWhenTheTracksTimeIsUp) {
  struct Case {
    const char* what;
    bool repeat;
    uint32_t play_at;    // ms after start-up; the song lasts 1000 ms
    uint32_t follow_at;  // when the next item, or with repeat the same one, starts
  } cases[] = {
      {"time left", false, 500, 1000},
      {"time already up: the next tick", false, 1550, 1600},
      {"time left, repeat on", true, 500, 1000},
      {"time already up, repeat on", true, 1550, 1600},
  };
  for (const Case& c : cases) {
    MusicMagazine magazine;
    magazine.add("Chip", "1.mod", SongOf(1000));
    magazine.add("Chip", "2.mod", SongOf(1000));
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start()) << c.what;
    TForm1& f = p.form();
    f.RepeatTrack = c.repeat;
    AdvanceTo(p, 200);
    Press(p, Button::Stop);
    AdvanceTo(p, c.play_at);
    Press(p, Button::Play);
    EXPECT_EQ(StateOf(p), platform::kMusicPlaying) << c.what;
    // One millisecond early nothing may have changed, which pins the change to the exact tick.
    AdvanceTo(p, c.follow_at - 1);
    EXPECT_EQ(f.PlaylistIndex, 0) << c.what;
    EXPECT_EQ(f.Clock.TrackStartTick(), kStartTick) << c.what;
    AdvanceTo(p, c.follow_at);
    EXPECT_EQ(f.PlaylistIndex, c.repeat ? 0 : 1) << c.what;
    EXPECT_EQ(f.Clock.TrackStartTick(), Now(p)) << c.what;
  }
}

// Pausing at 10000 takes the elapsed time off the duration, 60000 - 10000 = 50000. The pause then
// lasts 100 seconds, longer than what is owed, and must not count. Resuming at 110000 sets the
// start tick to that moment, so the end falls at 110000 + 50000 = 160000.
TEST(Transport, PauseOwesTheRestOfThePlayTimeFromTheResumeOn) {
  MusicMagazine magazine;
  // 64 rows of 12 ticks at tempo 32: 768 ticks of 78.125 ms, one minute.
  magazine.add("Chip", "minute.mod", testing_support::ProTrackerModule::Timed("minute", 64, 12, 32));
  magazine.add("Chip", "next.mod", SongOf(500));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  ASSERT_EQ(f.Clock.TrackDurationMs(), 60000u);
  AdvanceTo(p, 10000);
  Press(p, Button::Pause);
  EXPECT_TRUE(f.Clock.Paused());
  EXPECT_EQ(StateOf(p), platform::kMusicPaused);
  EXPECT_EQ(f.Clock.TrackDurationMs(), 50000u);
  AdvanceTo(p, 110000);
  EXPECT_EQ(f.PlaylistIndex, 0);
  Press(p, Button::Pause);
  EXPECT_FALSE(f.Clock.Paused());
  EXPECT_EQ(StateOf(p), platform::kMusicPlaying);
  EXPECT_EQ(f.Clock.TrackStartTick(), Now(p));
  EXPECT_EQ(f.Clock.TrackDurationMs(), 50000u);
  AdvanceTo(p, 159999);
  EXPECT_EQ(f.PlaylistIndex, 0);
  AdvanceTo(p, 160000);
  EXPECT_EQ(f.PlaylistIndex, 1);
}

TEST(Transport, TheTrackClockRestsWhileNothingCanFollowTheMusic) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(1000));
  magazine.add("Chip", "2.mod", SongOf(1000));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  struct Step {
    Button press;
    bool ticking;  // Timer2 wakes the reader
  } steps[] = {
      {Button::Pause, false}, {Button::Pause, true},  // paused, resumed
      {Button::Stop, false},  {Button::Next, false},  // a stopped jukebox plays the next item to its end
      {Button::Play, true},   {Button::Next, true},
  };
  // Playing, it wakes the reader first on the beat on which the time is up.
  const auto next_tick_after_the_end = [&f] {
    return f.Timer2->Deadline() - (f.Clock.TrackStartTick() + f.Clock.TrackDurationMs());
  };
  EXPECT_TRUE(f.Timer2->Ticking());
  EXPECT_LT(next_tick_after_the_end(), kTimerPeriodMs);
  for (const Step& step : steps) {
    // The steps are short enough that no track's time runs out: the first song is paused at 250 ms
    // with 750 ms owed, and is stopped 250 ms after its resume.
    p.advance_ms(250);
    Press(p, step.press);
    EXPECT_EQ(f.Timer2->Ticking(), step.ticking) << static_cast<int>(step.press);
    // A resting timer is still enabled; Enabled() and Ticking() answer different questions.
    EXPECT_TRUE(f.Timer2->Enabled());
    if (step.ticking) {
      EXPECT_LT(next_tick_after_the_end(), kTimerPeriodMs) << static_cast<int>(step.press);
    }
  }
}

// The second magazine does hold a module, but without its picture start-up never fills the
// playlist, so both cases begin with a count of 0. The picture has to be removed before the
// program starts.
TEST(Transport, WithNothingToPlayTheTrackClockRestsUntilRepeatIsOn) {
  MusicMagazine empty;
  MusicMagazine without_information_page;  // start-up ends before the playlist
  without_information_page.add("Chip", "1.mod", SongOf(500));
  std::filesystem::remove(without_information_page.path() + "quorvel.png");
  for (const MusicMagazine* magazine : {&empty, &without_information_page}) {
    TestProgram p(magazine->path());
    ASSERT_TRUE(p.start());
    TForm1& f = p.form();
    ASSERT_EQ(f.PlaylistCount, 0);
    // Two periods are long enough for a running timer to have had a beat.
    p.advance_ms(2 * kTimerPeriodMs);
    EXPECT_FALSE(f.Timer2->Ticking());
    // With repeat on, a chosen file's end would be the timer's to follow.
    PressAt(p, 610, 690);
    ASSERT_TRUE(f.RepeatTrack);
    EXPECT_TRUE(f.Timer2->Ticking());
    // The same spot now shows the lit indicator, which takes this press and turns repeat off. The
    // timer must follow each switch at once, as no time passes in between.
    PressAt(p, 610, 690);
    ASSERT_FALSE(f.RepeatTrack);
    EXPECT_FALSE(f.Timer2->Ticking());
  }
}

// The month is 2592000000 ms, above 2^31 but below 2^32, so it fits the unsigned tick count. The u
// on the first factor keeps the product out of signed overflow.
TEST(Transport, AfterAMonthsRestTheJukeboxKeepsTime) {
  // A month is more than 2^31 ms, the reach of the signed comparisons of
  // the timer's deadlines. The clock jumps: a resting output plays nothing.
  constexpr uint32_t kMonthMs = 30u * 24 * 60 * 60 * 1000;
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(1000));
  magazine.add("Chip", "2.mod", SongOf(1000));
  {
    // Stopped with its time long gone, a play is cut short at the next tick.
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start());
    p.advance_ms(250);
    Press(p, Button::Stop);
    // Setting the count moves the clock in one jump, without the timer beats that advance_ms would
    // run through on the way.
    p.backend().set_tick_count(Now(p) + kMonthMs);
    Press(p, Button::Play);
    p.advance_ms(kTimerPeriodMs);
    EXPECT_EQ(p.form().PlaylistIndex, 1);
  }
  {
    // Paused with 700 ms owed, it moves on 700 ms after the resume.
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start());
    p.advance_ms(300);
    Press(p, Button::Pause);
    p.backend().set_tick_count(Now(p) + kMonthMs);
    Press(p, Button::Pause);
    ASSERT_EQ(p.form().Clock.TrackDurationMs(), 700u);
    p.advance_ms(650);
    EXPECT_EQ(p.form().PlaylistIndex, 0);
    // 650 of the owed 700 ms have passed. Two more periods cover the remaining 50 ms and the wait
    // for the tick after them.
    p.advance_ms(2 * kTimerPeriodMs);
    EXPECT_EQ(p.form().PlaylistIndex, 1);
  }
}

TEST(Transport, TwoPressesOfPauseGoOnWhereTheMusicWasPaused) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", quorvel_test::TinyModule::Build());
  // The music as heard without a pause.
  std::vector<int16_t> straight;
  {
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start());
    StartListening(p);
    p.advance_ms(800);
    // A copy, kept after this first program ends with the block. It needs 800 ms because the
    // second run plays 300 ms before its pause and 500 ms after it.
    straight = Heard(p);
  }
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  StartListening(p);
  TForm1& f = p.form();
  p.advance_ms(300);
  Press(p, Button::Pause);
  p.advance_ms(1000);
  Press(p, Button::Pause);
  EXPECT_FALSE(f.Clock.Paused());
  EXPECT_EQ(f.Clock.TrackDurationMs(), 1280u - 300u);
  p.advance_ms(500);
  const std::vector<int16_t>& heard = Heard(p);
  EXPECT_EQ(Stretch(heard, 0, SamplesOf(300)), Stretch(straight, 0, SamplesOf(300)));
  EXPECT_TRUE(IsSilent(Stretch(heard, SamplesOf(300), SamplesOf(1000))));
  // The 1000 ms of pause shift the rest of the music: what sounds from 1300 ms on must be what
  // sounded from 300 ms on without a pause.
  EXPECT_EQ(Stretch(heard, SamplesOf(1300), SamplesOf(500)), Stretch(straight, SamplesOf(300), SamplesOf(500)));
}

TEST(Transport, APauseAfterThePlayTimeRanOutOwesNothing) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(500));
  magazine.add("Chip", "2.mod", SongOf(500));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  // Stop and play again late, so that the music plays past its time; the
  // pause comes before the next tick would have moved on.
  AdvanceTo(p, 200);
  Press(p, Button::Stop);
  AdvanceTo(p, 950);
  Press(p, Button::Play);
  AdvanceTo(p, 980);
  Press(p, Button::Pause);
  EXPECT_EQ(StateOf(p), platform::kMusicPaused);
  // By now 980 ms have passed of a 500 ms track. The debt stops at 0 instead of wrapping below it.
  EXPECT_EQ(f.Clock.TrackDurationMs(), 0u);
  AdvanceTo(p, 5000);
  EXPECT_EQ(f.PlaylistIndex, 0);
  Press(p, Button::Pause);
  EXPECT_FALSE(f.Clock.Paused());
  // Followed by the next item at the first tick after the resume.
  p.advance_ms(kTimerPeriodMs);
  EXPECT_EQ(f.PlaylistIndex, 1);
}

// With the music stopped there is nothing to resume, so a second press does not end the pause but
// counts as another pause. As the start tick stays put, the whole time since start-up is taken off
// again: 1000 - 500 = 500, then 500 - 700, held at 0.
TEST(Transport, PauseAfterStopPausesNothing) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(1000));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  AdvanceTo(p, 300);
  Press(p, Button::Stop);
  struct Step {
    uint32_t at;
    uint32_t owed;
  } steps[] = {
      {500, 500},  // reduced by the 500 ms since the start
      {700, 0},    // again by 700 ms: more than was owed
  };
  for (const Step& s : steps) {
    AdvanceTo(p, s.at);
    Press(p, Button::Pause);
    EXPECT_TRUE(f.Clock.Paused()) << "at " << s.at;
    EXPECT_EQ(StateOf(p), platform::kMusicStopped) << "at " << s.at;
    EXPECT_EQ(f.Clock.TrackDurationMs(), s.owed) << "at " << s.at;
    EXPECT_EQ(f.Clock.TrackStartTick(), kStartTick) << "at " << s.at;
  }
}

// Next plays a new track but leaves the clock paused, so music state and clock disagree: the 500
// ms song is still current after 2000 ms. The third song is longer, leaving 1000 - 300 = 700 ms to
// owe when it is paused.
TEST(Transport, StartingATrackKeepsThePause) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(500));
  magazine.add("Chip", "2.mod", SongOf(500));
  magazine.add("Chip", "3.mod", SongOf(1000));
  magazine.add("Chip", "4.mod", SongOf(500));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  Press(p, Button::Pause);
  Press(p, Button::Next);
  EXPECT_EQ(f.PlaylistIndex, 1);
  EXPECT_EQ(StateOf(p), platform::kMusicPlaying);
  EXPECT_TRUE(f.Clock.Paused());
  p.advance_ms(2000);
  EXPECT_EQ(f.PlaylistIndex, 1) << "nothing follows while paused";
  // While the next track still plays, the first press pauses it and the
  // second resumes it; only then does a track follow.
  Press(p, Button::Next);
  p.advance_ms(300);
  Press(p, Button::Pause);
  EXPECT_TRUE(f.Clock.Paused());
  EXPECT_EQ(StateOf(p), platform::kMusicPaused);
  EXPECT_EQ(f.Clock.TrackDurationMs(), 700u);
  Press(p, Button::Pause);
  EXPECT_FALSE(f.Clock.Paused());
  EXPECT_EQ(StateOf(p), platform::kMusicPlaying);
  p.advance_ms(700);
  EXPECT_EQ(f.PlaylistIndex, 3);
}

TEST(Transport, APressInTheRepeatSpotTurnsRepeatOn) {
  struct Case {
    int x, y;
    MouseButton button;
    bool on;
  } cases[] = {
      {630, 699, MouseButton::Left, true},    // the far corner: the spot is inclusive
      {605, 690, MouseButton::Left, false},   // one pixel left of it
      {606, 678, MouseButton::Left, true},    // the near corner
      {610, 690, MouseButton::Right, true},   // any button
      {610, 690, MouseButton::Middle, true},
      {631, 690, MouseButton::Left, false},
      {618, 677, MouseButton::Left, false},
      {618, 700, MouseButton::Left, false},
      {630, 678, MouseButton::Left, true},
  };
  for (const Case& c : cases) {
    // A fresh program for each case starts with repeat off; with it on, a press could land on the
    // indicator and turn it off. The cases bound the spot to x 606 to 630 and y 678 to 699.
    MusicMagazine magazine;
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start());
    PressAt(p, c.x, c.y, c.button);
    EXPECT_EQ(p.form().RepeatTrack, c.on) << c.x << "," << c.y;
    EXPECT_EQ(p.form().Image15->Visible(), c.on) << c.x << "," << c.y;
  }
}

// The spot only ever turns repeat on, while the indicator drawn over part of it turns it off. The
// steps share one program, so each result depends on the state before it: a press at 630,699
// leaves repeat on because it misses the indicator.
TEST(Transport, TheIndicatorTurnsRepeatOffAndTheSpotOnAgain) {
  MusicMagazine magazine;
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  struct Step {
    int x, y;
    MouseButton button;
    bool on;
  } steps[] = {
      {610, 690, MouseButton::Left, true},
      {610, 690, MouseButton::Left, false},  // a click on the shown indicator
      {610, 690, MouseButton::Left, true},
      {630, 699, MouseButton::Left, true},   // the band beside the indicator
      {610, 690, MouseButton::Right, true},  // the indicator answers only a click
      {625, 695, MouseButton::Left, false},
  };
  for (const Step& s : steps) {
    PressAt(p, s.x, s.y, s.button);
    EXPECT_EQ(f.RepeatTrack, s.on) << s.x << "," << s.y;
    EXPECT_EQ(f.Image15->Visible(), s.on) << s.x << "," << s.y;
  }
}

TEST(Transport, APressOnALongTitleDoesNotReachTheSpot) {
  MusicMagazine magazine;
  magazine.add("A category whose name is long enough to reach the repeat switch", "1.mod",
               SongOf(500, "and a long title"));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  constexpr int kX = 612;
  const int y = f.Label3->Top() + f.Label3->Height() / 2;
  // These two checks keep the test meaningful: the title must really cover the pressed point, and
  // that point must not lie above the switch. Otherwise repeat would stay off for the wrong
  // reason.
  ASSERT_GT(f.Label3->Left() + f.Label3->Width(), kX);
  ASSERT_GE(y, f.Image15->Top());
  PressAt(p, kX, y);
  EXPECT_FALSE(f.RepeatTrack);
  EXPECT_FALSE(f.Image15->Visible());
}

TEST(Transport, TheSpotsBottomRowIsTheNextButtonWhileThatIsLit) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(500));
  magazine.add("Chip", "2.mod", SongOf(500));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  // Moving the pointer there lights the button, and only while lit does it take the press at this
  // point. Row 699 belongs to both areas.
  p.mouse_move(610, 699);
  ASSERT_TRUE(f.Image14->Visible());
  PressAt(p, 610, 699);
  EXPECT_EQ(f.PlaylistIndex, 1);
  EXPECT_FALSE(f.RepeatTrack);
  // With the pointer gone the button is dark, and the press reaches the background.
  p.mouse_move(100, 100);
  ASSERT_FALSE(f.Image14->Visible());
  // The press carries its own coordinates and is made without moving the pointer back, so the
  // button stays dark and the same point now switches repeat on.
  PressAt(p, 610, 699);
  EXPECT_EQ(f.PlaylistIndex, 1);
  EXPECT_TRUE(f.RepeatTrack);
}

}  // namespace
