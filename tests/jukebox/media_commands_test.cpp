/*
 * Holds the system's media controls and the keyboard's media keys to one rule: a command does what
 * a press of the matching jukebox button does, or nothing. The main test walks a table of states
 * and commands, clicks the button in one fresh program, gives the command in another, and compares
 * snapshots of the two jukeboxes. The other tests cover resuming after a pause, unrelated keys,
 * what the backend is told about the track, raising and quitting, and an open message box. Time is
 * moved with advance_ms, so positions can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/music_library.h"
#include "tests/jukebox/music_magazine.h"

namespace {

using jukebox_test::Bass;
using jukebox_test::Button;
using jukebox_test::Press;
using jukebox_test::Heard;
using jukebox_test::MusicMagazine;
using jukebox_test::Now;
using jukebox_test::PressButton;
using jukebox_test::SamplesOf;
using jukebox_test::SongOf;
using jukebox_test::StartListening;
using jukebox_test::Stretch;
using platform::MediaCommand;
using platform::PlaybackStatus;
using testing_support::TestProgram;

// The starting points of the table. The first three are reached by pressing buttons in Reach;
// EmptyPlaylist comes from AddTracks adding no songs.
enum class State { Playing, Paused, Stopped, EmptyPlaylist };

const char* NameOf(State s) {
  switch (s) {
    case State::Playing: return "playing";
    case State::Paused: return "paused";
    case State::Stopped: return "stopped";
    case State::EmptyPlaylist: return "empty playlist";
  }
  // Reached only by a value outside the enumerators. With no default case, a compiler can warn
  // when a new state has no name.
  return "";
}

const char* NameOf(MediaCommand c) {
  switch (c) {
    case MediaCommand::PlayPause: return "PlayPause";
    case MediaCommand::Play: return "Play";
    case MediaCommand::Pause: return "Pause";
    case MediaCommand::Stop: return "Stop";
    case MediaCommand::Next: return "Next";
    case MediaCommand::Previous: return "Previous";
    case MediaCommand::Raise: return "Raise";
  }
  return "";
}


// Three tracks of a second, told apart by their titles; none for an empty playlist.
void AddTracks(const MusicMagazine& magazine, State state = State::Playing) {
  if (state == State::EmptyPlaylist) return;
  for (const char* name : {"one", "two", "three"}) magazine.add("Chip", std::string(name) + ".mod", SongOf(1000, name));
}

// A program in `state`, 300 ms into its first track.
void Reach(TestProgram& p, State state) {
  // A playing track stands at 300 + 200 = 500 ms on return, and at 600 ms after the callers'
  // further 100 ms. That is well short of its 1000 ms, so no automatic advance blurs the effect of
  // the press.
  p.advance_ms(300);
  if (state == State::Paused) PressButton(p, p.form().Image12);
  if (state == State::Stopped) PressButton(p, p.form().Image13);
  p.advance_ms(200);
}

// Everything a press of a transport button may change.
struct Jukebox {
  // The handle is compared between two separate programs, so both must have loaded the same songs
  // in the same order.
  uint32_t music;
  uint32_t music_state;
  int32_t index;
  bool auto_advance;
  bool clock_paused;
  // Also compared between programs: a track started by a command must start at the same simulated
  // tick as one started by a click.
  uint32_t clock_start;
  uint32_t clock_owed;
  std::string title;
  // The defaulted comparison takes in every field, so a field added here is compared without
  // further work, but JukeboxOf must fill it and Describe should print it.
  bool operator==(const Jukebox&) const = default;
};

Jukebox JukeboxOf(TestProgram& p) {
  TForm1& f = p.form();
  // The values are matched to the fields by position, so their order here must follow the
  // declaration of Jukebox.
  return {f.CurrentMusic, Bass(p).BASS_ChannelIsActive(f.CurrentMusic), f.PlaylistIndex, f.AutoAdvance,
          f.Clock.Paused(), f.Clock.TrackStartTick(), f.Clock.TrackDurationMs(), f.Label3->Caption()};
}

std::string Describe(const Jukebox& j) {
  // For example {3, 1, 0, true, false, 20, 1000, "one"} reads: music 3 state 1 item 0 advancing
  // clock 20+1000 "one".
  return "music " + std::to_string(j.music) + " state " + std::to_string(j.music_state) + " item " +
         std::to_string(j.index) + (j.auto_advance ? " advancing" : " held") + (j.clock_paused ? " paused" : "") +
         " clock " + std::to_string(j.clock_start) + "+" + std::to_string(j.clock_owed) + " \"" + j.title + "\"";
}

// The jukebox after a click on `button` (or no click at all) in `state`.
Jukebox AfterClick(State state, std::optional<Button> button) {
  MusicMagazine magazine;
  AddTracks(magazine, state);
  TestProgram p(magazine.path());
  // An ASSERT cannot be used here, since it returns without a value and this function returns a
  // Jukebox.
  EXPECT_TRUE(p.start());
  Reach(p, state);
  // Without a button the same time still passes, which gives the baseline for commands that must
  // change nothing.
  if (button) Press(p, *button);
  p.advance_ms(100);
  return JukeboxOf(p);
}

// One case of the table, which pairs each of the four states with six commands, 24 rows in all.
// Raise has no row because it presses no button. The Pause button works as a toggle, so Play in
// the paused state is expected to press Pause, while PlayPause in the stopped state presses Play.
struct Row {
  State state;
  MediaCommand command;
  std::optional<Button> press;  // none: the command changes nothing
  PlaybackStatus after;
};

// Which button each command presses in each state, and what is heard after it.
const Row kRows[] = {
    {State::Playing, MediaCommand::PlayPause, Button::Pause, PlaybackStatus::Paused},
    {State::Playing, MediaCommand::Play, std::nullopt, PlaybackStatus::Playing},
    {State::Playing, MediaCommand::Pause, Button::Pause, PlaybackStatus::Paused},
    {State::Playing, MediaCommand::Stop, Button::Stop, PlaybackStatus::Stopped},
    {State::Playing, MediaCommand::Next, Button::Next, PlaybackStatus::Playing},
    {State::Playing, MediaCommand::Previous, Button::Previous, PlaybackStatus::Playing},
    {State::Paused, MediaCommand::PlayPause, Button::Pause, PlaybackStatus::Playing},
    {State::Paused, MediaCommand::Play, Button::Pause, PlaybackStatus::Playing},
    {State::Paused, MediaCommand::Pause, std::nullopt, PlaybackStatus::Paused},
    {State::Paused, MediaCommand::Stop, Button::Stop, PlaybackStatus::Stopped},
    {State::Paused, MediaCommand::Next, Button::Next, PlaybackStatus::Playing},
    {State::Paused, MediaCommand::Previous, Button::Previous, PlaybackStatus::Playing},
    {State::Stopped, MediaCommand::PlayPause, Button::Play, PlaybackStatus::Playing},
    {State::Stopped, MediaCommand::Play, Button::Play, PlaybackStatus::Playing},
    {State::Stopped, MediaCommand::Pause, std::nullopt, PlaybackStatus::Stopped},
    {State::Stopped, MediaCommand::Stop, Button::Stop, PlaybackStatus::Stopped},
    {State::Stopped, MediaCommand::Next, Button::Next, PlaybackStatus::Playing},
    {State::Stopped, MediaCommand::Previous, Button::Previous, PlaybackStatus::Playing},
    {State::EmptyPlaylist, MediaCommand::PlayPause, Button::Play, PlaybackStatus::Stopped},
    {State::EmptyPlaylist, MediaCommand::Play, Button::Play, PlaybackStatus::Stopped},
    {State::EmptyPlaylist, MediaCommand::Pause, std::nullopt, PlaybackStatus::Stopped},
    {State::EmptyPlaylist, MediaCommand::Stop, Button::Stop, PlaybackStatus::Stopped},
    {State::EmptyPlaylist, MediaCommand::Next, Button::Next, PlaybackStatus::Stopped},
    {State::EmptyPlaylist, MediaCommand::Previous, Button::Previous, PlaybackStatus::Stopped},
};

// The keyboard's media keys, and the command each gives.
std::optional<int> KeyOf(MediaCommand command) {
  switch (command) {
    case MediaCommand::PlayPause: return platform::kVkMediaPlayPause;
    case MediaCommand::Stop: return platform::kVkMediaStop;
    case MediaCommand::Next: return platform::kVkMediaNextTrack;
    case MediaCommand::Previous: return platform::kVkMediaPrevTrack;
    // Play, Pause and Raise have no key here; the table test then skips its key run.
    default: return std::nullopt;
  }
}

TEST(MediaCommands, EachCommandAndMediaKeyIsThePressOfItsButton) {
  for (const Row& row : kRows) {
    // The expected result is made once for each row and serves both the command and the key.
    const Jukebox clicked = AfterClick(row.state, row.press);
    for (const bool by_key : {false, true}) {
      const std::optional<int> key = KeyOf(row.command);
      if (by_key && !key) continue;
      const std::string what = std::string(NameOf(row.state)) + ", " + NameOf(row.command) +
                               (by_key ? " key" : " from the system's controls");
      MusicMagazine magazine;
      AddTracks(magazine, row.state);
      TestProgram p(magazine.path());
      ASSERT_TRUE(p.start()) << what;
      Reach(p, row.state);
      if (by_key) {
        p.key_down(*key);
        // The release must not act a second time: if it did, PlayPause would toggle straight back.
        p.key_up(*key);
      } else {
        p.media_command(row.command);
      }
      // The same 100 ms as in AfterClick, so that both snapshots are taken at the same moment.
      p.advance_ms(100);
      const Jukebox commanded = JukeboxOf(p);
      EXPECT_EQ(commanded, clicked) << what << "\n  commanded: " << Describe(commanded)
                                    << "\n  clicked:   " << Describe(clicked);
      // The status is checked twice, as the form works it out when asked and as the backend was
      // last told it.
      EXPECT_EQ(p.form().JukeboxNowPlaying().status, row.after) << what;
      EXPECT_EQ(p.backend().now_playing().status, row.after) << what;
    }
  }
}

TEST(MediaCommands, PlayPauseTwiceGoesOnWhereTheMusicWasPaused) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(1000, "one"));
  // The music as heard without a pause.
  std::vector<int16_t> straight;
  {
    // The reference run: 800 ms from one program without a pause, of which the part from 300 ms on
    // is compared below.
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start());
    StartListening(p);
    p.advance_ms(800);
    straight = Heard(p);
  }
  for (const bool by_key : {false, true}) {
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start());
    // Listening starts before any time passes, so offsets into the recording count from the start
    // of the track.
    StartListening(p);
    const auto play_pause = [&] {
      if (by_key) {
        p.key_down(platform::kVkMediaPlayPause);
      } else {
        p.media_command(MediaCommand::PlayPause);
      }
    };
    p.advance_ms(300);
    play_pause();
    EXPECT_EQ(p.backend().now_playing().status, PlaybackStatus::Paused);
    p.advance_ms(1000);
    EXPECT_EQ(p.backend().now_playing().position_ms, 300u) << "the position holds while paused";
    play_pause();
    p.advance_ms(500);
    EXPECT_EQ(p.backend().now_playing().position_ms, 800u);
    // The recording goes on through the pause, so the resumed music begins at 300 + 1000 = 1300 ms
    // in it. Those 500 ms must equal the stretch from 300 to 800 ms of the straight run, sample
    // for sample.
    EXPECT_EQ(Stretch(Heard(p), SamplesOf(1300), SamplesOf(500)), Stretch(straight, SamplesOf(300), SamplesOf(500)))
        << (by_key ? "key" : "system's controls");
  }
}

TEST(MediaCommands, OtherKeysKeepTheirMeaning) {
  // Keys next to the media keys' codes, and the viewers' keys: none of them
  // touches the jukebox.
  for (const int key : {0xAF, 0xB4, 0xB5, platform::kVkSpace, platform::kVkReturn, platform::kVkUp, int{'P'}, int{'N'}}) {
    // Each key gets a fresh program, so an effect of one key cannot hide or cause that of another.
    MusicMagazine magazine;
    AddTracks(magazine);
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start());
    p.advance_ms(300);
    const Jukebox before = JukeboxOf(p);
    p.key_down(key);
    p.key_up(key);
    // No time passes between the two snapshots, so a difference can only come from the key.
    EXPECT_EQ(JukeboxOf(p), before) << "key " << key;
  }
}

TEST(MediaCommands, TheSystemIsToldWhatPlaysAndOfEveryChange) {
  MusicMagazine magazine;
  magazine.add("Müsik", "1.mod", SongOf(1000, "one"));
  magazine.add("Müsik", "2.mod", SongOf(500, "two & more"));
  // The six Cyrillic letters of this folder name become six question marks below, one for each
  // character and not for each UTF-8 byte.
  magazine.add("Музыка", "3.mod", SongOf(500, "three"));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  p.advance_ms(250);
  // Held by reference, so the checks after each later command read the backend's current report
  // without asking for it again.
  const platform::NowPlaying& now = p.backend().now_playing();
  EXPECT_EQ(now.status, PlaybackStatus::Playing);
  EXPECT_TRUE(now.has_playlist);
  EXPECT_EQ(now.title, "Müsik - one") << "UTF-8 from the label's code page";
  EXPECT_EQ(now.category, "Müsik");
  EXPECT_EQ(now.length_ms, 1000u);
  EXPECT_EQ(now.position_ms, 250u);
  EXPECT_EQ(now.music, p.form().CurrentMusic);
  // Pause and Play follow each other with no time between. The position does not move, yet each
  // must be reported as a change of its own.
  p.media_command(MediaCommand::Pause);
  p.media_command(MediaCommand::Play);
  p.advance_ms(750);  // the first track's time is up: the next follows
  EXPECT_EQ(now.title, "Müsik - two  more") << "as the label shows it, without its underline mark";
  EXPECT_EQ(now.position_ms, 0u);
  p.media_command(MediaCommand::Next);
  EXPECT_EQ(now.title, "?????? - three") << "the label's code page has no Cyrillic";
  EXPECT_EQ(now.category, "??????");
  p.media_command(MediaCommand::Stop);
  EXPECT_EQ(now.position_ms, 0u);
  // Four times the length of the stopped track: nothing may advance or be reported once the music
  // is stopped.
  p.advance_ms(2000);
  struct Told {
    PlaybackStatus status;
    std::string title;
  };
  // Six reports in all. The automatic move to the second track counts as one, while time merely
  // passing gives none.
  const std::vector<Told> expected = {
      {PlaybackStatus::Playing, "Müsik - one"},   {PlaybackStatus::Paused, "Müsik - one"},
      {PlaybackStatus::Playing, "Müsik - one"},   {PlaybackStatus::Playing, "Müsik - two  more"},
      {PlaybackStatus::Playing, "?????? - three"}, {PlaybackStatus::Stopped, "?????? - three"},
  };
  const std::vector<platform::NowPlaying>& told = p.backend().media_changes();
  // The sizes must agree before the loop, which uses the index of one list in the other.
  ASSERT_EQ(told.size(), expected.size());
  for (std::size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(told[i].status, expected[i].status) << i;
    EXPECT_EQ(told[i].title, expected[i].title) << i;
  }
}

TEST(MediaCommands, WithoutAPlaylistNothingIsPlaying) {
  MusicMagazine magazine;
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  // The table expects this to press Play, but with nothing to play no change may reach the
  // backend.
  p.media_command(MediaCommand::PlayPause);
  const platform::NowPlaying& now = p.backend().now_playing();
  EXPECT_EQ(now.status, PlaybackStatus::Stopped);
  EXPECT_FALSE(now.has_playlist);
  EXPECT_EQ(now.music, 0u);
  EXPECT_EQ(now.title, "");
  EXPECT_TRUE(p.backend().media_changes().empty());
}

TEST(MediaCommands, RaiseBringsTheWindowForwardAndQuitClosesAsTheExitDoes) {
  MusicMagazine magazine;
  AddTracks(magazine);
  TestProgram p(magazine.path());
  // Read before the start, which switches the display, so that the quit can be checked against the
  // desktop's own mode.
  const platform::DisplayMode desktop = p.backend().current_display_mode();
  ASSERT_TRUE(p.start());
  ASSERT_NE(p.backend().current_display_mode().width, desktop.width) << "the display was switched";
  const Jukebox before = JukeboxOf(p);
  p.media_command(MediaCommand::Raise);
  EXPECT_EQ(p.backend().raises(), 1);
  EXPECT_EQ(JukeboxOf(p), before);
  EXPECT_FALSE(p.form().Closed());
  p.media_quit();
  EXPECT_TRUE(p.form().Closed());
  EXPECT_EQ(p.backend().current_display_mode().width, desktop.width) << "the display is put back";
  // The handle comes from the snapshot taken before the quit, so the check does not depend on what
  // the closed form holds.
  EXPECT_EQ(Bass(p).BASS_ChannelIsActive(before.music), platform::kMusicStopped) << "the music library is closed";
}

TEST(MediaCommands, AnOpenMessageBoxTakesNoCommand) {
  MusicMagazine magazine;
  AddTracks(magazine);
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  p.advance_ms(300);
  const Jukebox before = JukeboxOf(p);
  // While the box is open, the system's controls and the media keys give a
  // command each; the box is answered after them.
  p.backend().while_box_open = [&p, asked = 0]() mutable {
    // The counter lives in the lambda, hence mutable. The first call pushes Next, the second the
    // Stop key, and from the third on false is returned.
    switch (asked++) {
      case 0: p.backend().push_media_command({.kind = platform::EventKind::Media, .media = MediaCommand::Next}); return true;
      case 1: p.backend().push_event({.kind = platform::EventKind::KeyDown, .key = platform::kVkMediaStop}); return true;
      default: return false;
    }
  };
  p.form().App().MessageBox("Hold on");
  EXPECT_TRUE(p.backend().open_boxes().empty());
  EXPECT_EQ(JukeboxOf(p), before);
  // Afterwards they are the buttons' again.
  p.media_command(MediaCommand::Next);
  // The index goes from 0 to exactly 1. Had the Next given during the box merely been delayed,
  // this one would have led to 2.
  EXPECT_EQ(p.form().PlaylistIndex, 1);
}

}  // namespace
