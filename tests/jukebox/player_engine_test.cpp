#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "jukebox/track_title.h"
#include "platform/audio/music_library.h"
#include "platform/headless/headless_backend.h"
#include "tests/jukebox/music_magazine.h"
#include "tests/support/protracker_module.h"
#include "tests/support/tiny_module.h"
#include "tests/support/zip_writer.h"
#include "platform/files/magazine_opening.h"

namespace {

using jukebox_test::CorpusModule;
using jukebox_test::Bass;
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
using testing_support::ProTrackerModule;
using testing_support::TestProgram;


// 49 ticks of 20 ms and one at tempo 126, which libopenmpt counts as 952
// samples of 48 kHz: 999.83 ms in all, a time that rounds to a whole second
// but truncates to 999 ms.
std::vector<std::byte> JustUnderOneSecond() {
  constexpr uint8_t kSpeed1 = 1;
  constexpr uint8_t kTempo126 = 126;
  constexpr int kLastRow = 49;
  ProTrackerModule module("just under a second");
  const int pattern = module.AddPattern();
  module.SetCell(pattern, 0, 0,
                 {ProTrackerModule::kPeriodC2, ProTrackerModule::kSquareWave, ProTrackerModule::kEffectSpeedOrTempo,
                  kSpeed1});
  module.SetCell(pattern, kLastRow, 1, {.effect = ProTrackerModule::kEffectSpeedOrTempo, .param = kTempo126});
  module.SetCell(pattern, kLastRow, 2, {.effect = ProTrackerModule::kEffectPatternBreak});
  module.SetOrders({static_cast<uint8_t>(pattern)});
  return module.Build();
}

TEST(PlayerEngine, StartUpPlaysTheFirstItemWithItsTitle) {
  MusicMagazine magazine;
  magazine.add("Chip", "a.mod", SongOf(500, "First"));
  magazine.add("Chip", "b.mod", SongOf(300, "Second"));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  EXPECT_EQ(p.backend().audio_outputs_opened(), 1);
  EXPECT_EQ(f.PlaylistIndex, 0);
  ASSERT_NE(f.CurrentMusic, 0u);
  EXPECT_EQ(Bass(p).BASS_ChannelIsActive(f.CurrentMusic), platform::kMusicPlaying);
  EXPECT_EQ(f.Clock.TrackDurationMs(), 500u);
  EXPECT_EQ(f.Clock.TrackStartTick(), kStartTick);
  EXPECT_EQ(f.Label3->Caption(), "Chip - First");
  EXPECT_TRUE(f.AutoAdvance);
  EXPECT_FALSE(f.Clock.Paused());
  EXPECT_FALSE(f.RepeatTrack);
  EXPECT_TRUE(p.messages().empty());
  StartListening(p);
  p.advance_ms(200);
  EXPECT_FALSE(IsSilent(Heard(p)));
}

// The track clock runs from start-up on, so the output must hear of the
// first track then, not when the loop first turns after the window has shown
// (which may take a second): an output that writes ahead of the listener
// would start the track that much late, and the next would cut its end.
TEST(PlayerEngine, TheOutputHearsOfTheFirstTrackDuringStartUp) {
  MusicMagazine magazine;
  magazine.add("Chip", "a.mod", SongOf(500, "First"));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  const auto& updates = p.backend().audio_updates();
  ASSERT_FALSE(updates.empty()) << "the output was not told of start-up's track";
  EXPECT_EQ(updates.front().at_ms, kStartTick);
  EXPECT_TRUE(updates.front().playing);
}

TEST(PlayerEngine, PlayTimeIsTruncatedToWholeMilliseconds) {
  struct Case {
    const char* what;
    std::vector<std::byte> file;
    uint32_t duration_ms;
  } cases[] = {
      {"just under one second", JustUnderOneSecond(), 999},
      {"two and a half seconds", SongOf(2500), 2500},
      // Nothing to play: the next tick passes over it.
      {"a file that is no module", {std::byte('n'), std::byte('o')}, 0},
  };
  for (const Case& c : cases) {
    MusicMagazine magazine;
    magazine.add("Chip", "song.mod", c.file);
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start()) << c.what;
    EXPECT_EQ(p.form().Clock.TrackDurationMs(), c.duration_ms) << c.what;
  }
  // Truncation, not rounding, is what tells 999 from 1000 above.
  MusicMagazine magazine;
  magazine.add("Chip", "song.mod", JustUnderOneSecond());
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  const uint32_t music = p.form().CurrentMusic;
  const double seconds = Bass(p).BASS_ChannelBytes2Seconds(music, Bass(p).BASS_MusicGetLength(music, true));
  EXPECT_GE(seconds, 0.9995);
  EXPECT_LT(seconds, 1.0);
}

TEST(PlayerEngine, TheTitleIsTheCategoryAndTheMusicsName) {
  struct Case {
    std::string file;
    std::vector<std::byte> bytes;
    std::string title;
  };
  std::vector<Case> cases = {
      {"named.mod", SongOf(500, "Space Tune"), "Chip - Space Tune"},
      {"unnamed.mod", SongOf(500, ""), "Chip - "},
      {"broken.mod", {std::byte('x')}, "Chip - "},
      {"CV_BOSS.MOD", CorpusModule("CV_BOSS.MOD"), "Chip - caverns boss"},
      {"reverse.xm", CorpusModule("libxmp-reverse_xm.xm"), "Chip - "},
  };
  for (const Case& c : cases) {
    MusicMagazine magazine;
    magazine.add("Chip", c.file, c.bytes);
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start()) << c.file;
    const ui::Label& title = *p.form().Label3;
    EXPECT_EQ(title.Caption(), c.title) << c.file;
    EXPECT_EQ(title.Width(), title.TextWidth()) << c.file;
    EXPECT_EQ(title.Left(), jukebox::kTitleMiddleX - title.Width() / 2) << c.file;
  }
}

// A corpus module with `title` written over the start of its stored title.
std::vector<std::byte> Retitled(const std::string& name, std::size_t offset, const std::string& title) {
  std::vector<std::byte> bytes = CorpusModule(name);
  for (std::size_t i = 0; i < title.size(); ++i) bytes[offset + i] = std::byte(title[i]);
  return bytes;
}

TEST(PlayerEngine, ATitlesBytesAreShownInTheLabelsCodePageDecodedOnce) {
  // The music library converts a title from its format's own character set
  // to UTF-8; the label gets it back as bytes of its code page (1252) and
  // draws each byte as one character, even where two bytes would also form
  // a UTF-8 sequence.
  struct Case {
    std::string file;
    std::vector<std::byte> bytes;
    std::string caption;
  };
  std::vector<Case> cases = {
      // ProTracker titles are Latin-1: the bytes come back as they were,
      // "\xC3\xA9" being two characters, not one.
      {"latin.mod", SongOf(500, "\xC3\xA9t\xE9"), "Chip - \xC3\xA9t\xE9"},
      // The character set of S3M, XM and IT titles depends on the tracker
      // that saved the file; for these (saved by Windows trackers) it is
      // 1252, so 0x82 is the low quotation mark and comes back as 0x82.
      {"windows.s3m", Retitled("libxmp-stereo.s3m", 0, "\x82t\x82"), "Chip - \x82t\x82reo Samples"},
      {"windows.xm", Retitled("libxmp-reverse_xm.xm", 17, "\x82t\x82"), "Chip - \x82t\x82"},
      {"windows.it", Retitled("libxmp-stereo.it", 4, "\x82t\x82"), "Chip - \x82t\x82reo Samples"},
  };
  for (const Case& c : cases) {
    MusicMagazine magazine;
    magazine.add("Chip", c.file, c.bytes);
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start()) << c.file;
    EXPECT_EQ(p.form().Label3->Caption(), c.caption) << c.file;
  }
}

// A text that `label`'s font draws exactly `width` pixels wide (empty for 0).
std::string TextOfWidth(ui::Label& label, int width) {
  const std::string glyphs = "il1.-rtfjIJacegnosuvxyzbdhkpqABCDEFGHKLMNOPRSTUVXYZmwW";
  for (int repeat = 0; repeat <= width; ++repeat) {
    for (char first : glyphs) {
      for (char second : glyphs) {
        const std::string text = std::string(static_cast<std::size_t>(repeat), first) + second;
        label.SetCaption(text);
        if (label.Width() == width) return text;
      }
    }
  }
  return {};
}

TEST(PlayerEngine, TheTitlesMiddleLiesAtX500) {
  MusicMagazine magazine;
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  ui::Label& title = *p.form().Label3;
  struct Case {
    int width;
    int left;
  } cases[] = {{31, 485}, {32, 484}, {0, 500}, {100, 450}, {101, 450}};
  for (const Case& c : cases) {
    const std::string text = c.width == 0 ? std::string() : TextOfWidth(title, c.width);
    ASSERT_TRUE(c.width == 0 || !text.empty()) << "no text is " << c.width << " pixels wide";
    title.SetCaption("something else entirely");
    jukebox::ShowTrackTitle(title, text);
    EXPECT_EQ(title.Caption(), text);
    EXPECT_EQ(title.Width(), c.width) << text;
    EXPECT_EQ(title.Left(), c.left) << text;
  }
}

TEST(PlayerEngine, BeforeAnyTrackTheTitleIsEmpty) {
  MusicMagazine magazine;
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  EXPECT_EQ(p.form().Label3->Caption(), "");
  EXPECT_EQ(p.form().CurrentMusic, 0u);
  p.advance_ms(1000);
  EXPECT_EQ(p.form().Label3->Caption(), "");
  EXPECT_EQ(p.form().PlaylistIndex, 0);
}

TEST(PlayerEngine, EachTrackIsFollowedByTheNextWhenItsTimeIsUp) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(500, "one"));
  magazine.add("Chip", "2.mod", SongOf(300, "two"));
  magazine.add("Dance", "3.mod", SongOf(700, "three"));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  struct Step {
    uint32_t advance_ms;
    int index;
    const char* title;
  } steps[] = {
      {400, 0, "Chip - one"},   {100, 1, "Chip - two"},    {200, 1, "Chip - two"},
      {100, 2, "Dance - three"}, {600, 2, "Dance - three"}, {100, 0, "Chip - one"},  // the last wraps to the first
  };
  uint32_t previous_music = f.CurrentMusic;
  int previous_index = f.PlaylistIndex;
  for (const Step& s : steps) {
    p.advance_ms(s.advance_ms);
    const uint32_t at = Now(p) - kStartTick;
    EXPECT_EQ(f.PlaylistIndex, s.index) << "at " << at << " ms";
    EXPECT_EQ(f.Label3->Caption(), s.title) << "at " << at << " ms";
    if (f.PlaylistIndex != previous_index) {
      // The item was loaded afresh and started now; the one before was stopped.
      EXPECT_NE(f.CurrentMusic, previous_music) << "at " << at << " ms";
      EXPECT_EQ(f.Clock.TrackStartTick(), Now(p)) << "at " << at << " ms";
      EXPECT_EQ(Bass(p).BASS_ChannelIsActive(f.CurrentMusic), platform::kMusicPlaying) << "at " << at << " ms";
      EXPECT_EQ(Bass(p).BASS_ChannelIsActive(previous_music), platform::kMusicStopped) << "at " << at << " ms";
    }
    previous_music = f.CurrentMusic;
    previous_index = f.PlaylistIndex;
  }
}

TEST(PlayerEngine, AOneItemPlaylistLoadsAndPlaysItsItemAgainEachTime) {
  MusicMagazine magazine;
  magazine.add("Chip", "only.mod", SongOf(500, "only"));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  for (int pass = 1; pass <= 3; ++pass) {
    const uint32_t before = f.CurrentMusic;
    p.advance_ms(400);
    EXPECT_EQ(f.CurrentMusic, before) << "pass " << pass;
    p.advance_ms(100);
    EXPECT_EQ(f.PlaylistIndex, 0) << "pass " << pass;
    EXPECT_NE(f.CurrentMusic, before) << "pass " << pass;
    EXPECT_EQ(Bass(p).BASS_ChannelIsActive(before), platform::kMusicStopped) << "pass " << pass;
    EXPECT_EQ(Bass(p).BASS_ChannelIsActive(f.CurrentMusic), platform::kMusicPlaying) << "pass " << pass;
    EXPECT_EQ(f.Clock.TrackStartTick(), Now(p)) << "pass " << pass;
  }
}

TEST(PlayerEngine, TheTrackClockHoldsAcrossTheTickCounterWrapping) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(500));
  magazine.add("Chip", "2.mod", SongOf(500));
  constexpr uint32_t kJustBeforeTheWrap = 0xFFFFFFFFu - 199;  // 200 ms before the counter wraps to 0
  TestProgram p(magazine.path(), {.start_tick = kJustBeforeTheWrap});
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  EXPECT_EQ(f.Clock.TrackStartTick(), kJustBeforeTheWrap);
  p.advance_ms(400);
  ASSERT_EQ(Now(p), 200u);  // past the wrap
  EXPECT_EQ(f.PlaylistIndex, 0);
  p.advance_ms(100);
  EXPECT_EQ(f.PlaylistIndex, 1);
  EXPECT_EQ(f.Clock.TrackStartTick(), 300u);
}

TEST(PlayerEngine, AFileThatCannotBeLoadedIsPassedOverAtTheNextTick) {
  struct Case {
    const char* what;
    std::vector<std::byte> bytes;
  };
  std::vector<Case> cases = {
      {"a text file", {std::byte('t'), std::byte('e'), std::byte('x'), std::byte('t')}},
      {"an empty file", {}},
  };
  for (const char* damaged : {"damaged/bad-random-bytes.mod", "damaged/bad-truncated-60-bytes.xm",
                              "damaged/bad-impm-then-garbage.it"}) {
    cases.push_back({damaged, CorpusModule(damaged)});
  }
  for (const Case& c : cases) {
    MusicMagazine magazine;
    magazine.add("Chip", "1-broken.mod", c.bytes);
    magazine.add("Chip", "2-fine.mod", SongOf(500, "fine"));
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start()) << c.what;
    TForm1& f = p.form();
    EXPECT_EQ(f.PlaylistIndex, 0) << c.what;
    EXPECT_EQ(f.CurrentMusic, 0u) << c.what;
    EXPECT_EQ(f.Clock.TrackDurationMs(), 0u) << c.what;
    EXPECT_EQ(f.Label3->Caption(), "Chip - ") << c.what;
    p.advance_ms(kTimerPeriodMs);
    EXPECT_EQ(f.PlaylistIndex, 1) << c.what;
    EXPECT_EQ(f.Label3->Caption(), "Chip - fine") << c.what;
    EXPECT_EQ(Bass(p).BASS_ChannelIsActive(f.CurrentMusic), platform::kMusicPlaying) << c.what;
    EXPECT_TRUE(p.messages().empty()) << c.what;
  }
}

TEST(PlayerEngine, WithoutAnAudioOutputStartUpGoesOnSilently) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(500, "one"));
  magazine.add("Chip", "2.mod", SongOf(500, "two"));
  TestProgram p(magazine.path(), {.audio_available = false});
  ASSERT_TRUE(p.start());
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_EQ(p.messages()[0].text, "Init Error");
  EXPECT_EQ(p.messages()[0].caption, "Quorvel");
  EXPECT_EQ(p.messages()[0].icon, platform::MessageIcon::None);
  EXPECT_TRUE(p.backend().window_shown());
  EXPECT_EQ(p.backend().audio_outputs_opened(), 0);
  // The first item was started after the box, but nothing loads.
  TForm1& f = p.form();
  EXPECT_EQ(f.CurrentMusic, 0u);
  EXPECT_EQ(f.Label3->Caption(), "Chip - ");
  // Each item then counts as one that cannot be loaded.
  p.advance_ms(kTimerPeriodMs);
  EXPECT_EQ(f.PlaylistIndex, 1);
  p.advance_ms(kTimerPeriodMs);
  EXPECT_EQ(f.PlaylistIndex, 0);
  EXPECT_EQ(p.messages().size(), 1u);
}

TEST(PlayerEngine, TicksWhileTheInitErrorBoxIsOpenMoveThePlaylistOn) {
  MusicMagazine magazine;
  for (const char* name : {"1.mod", "2.mod", "3.mod", "4.mod"}) magazine.add("Chip", name, SongOf(500, name));
  TestProgram p(magazine.path(), {.audio_available = false});
  std::vector<int> index_during_box;
  p.backend().while_box_open = [&] {
    index_during_box.push_back(p.form().PlaylistIndex);
    if (index_during_box.size() == 3) return false;
    p.backend().advance_clock(kTimerPeriodMs);
    return true;
  };
  ASSERT_TRUE(p.start());
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_EQ(p.messages()[0].text, "Init Error");
  // Each tick finds no track playing and moves on; start-up then starts the
  // item the ticks left it at.
  EXPECT_EQ(index_during_box, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(p.form().PlaylistIndex, 2);
}

TEST(PlayerEngine, ATitleIsShownInTheLabelsCodePageAsTheModuleStoresIt) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(500, "Caf\xE9 \xA9"));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  EXPECT_EQ(p.form().Label3->Caption(), "Chip - Caf\xE9 \xA9");
}

TEST(PlayerEngine, ACategorysNameIsShownInTheLabelsCodePageAsTheMusicsNameIs) {
  // The label's code page is 1252: its letters become their byte there, a
  // letter it lacks becomes "?", and bytes that are not UTF-8 stay as they
  // are. A zip stores such a name without its UTF-8 mark and is read as the
  // old DOS code page 437 (0xE9 is a capital theta there, not in 1252).
  struct Case {
    const char* what;
    std::string category;
    std::string from_folder;
    std::string from_zip;
  } cases[] = {
      {"Latin-1 letters", "\xC3\x9C" "ber Caf\xC3\xA9", "\xDC" "ber Caf\xE9 - Song", "\xDC" "ber Caf\xE9 - Song"},
      {"outside the code page", "\xD0\x9C\xD1\x83\xD0\xB7 \xE2\x82\xAC", "??? \x80 - Song", "??? \x80 - Song"},
      {"not UTF-8", "\xE9t\xE9", "\xE9t\xE9 - Song", "?t? - Song"},
  };
  for (const Case& c : cases) {
    MusicMagazine magazine;
    magazine.add(c.category, "song.mod", SongOf(500, "Song"));
    TestProgram from_folder(magazine.path());
    ASSERT_TRUE(from_folder.start()) << c.what;
    EXPECT_EQ(from_folder.form().Label3->Caption(), c.from_folder) << c.what;

    testing_support::TempFolder zips;
    const std::string zip_path =
        zips.write("music.zip", testing_support::ZipOfFolder(magazine.path(), {"quorvel.png", "MAG"}));
    std::string error;
    std::shared_ptr<const platform::MagazineSource> zip = platform::OpenMagazine(zip_path, error);
    ASSERT_TRUE(zip) << error;
    TestProgram from_zip(zip, TestProgram::Setup{});
    ASSERT_TRUE(from_zip.start()) << c.what;
    EXPECT_EQ(from_zip.form().Label3->Caption(), c.from_zip) << c.what;
  }
}

TEST(PlayerEngine, AnotherLibraryVersionEndsTheProgramBeforeItsWindowShows) {
  for (uint32_t version : {0x10001u, 0x20002u, 0x10003u, 0x0u}) {
    MusicMagazine magazine;
    magazine.add("Chip", "1.mod", SongOf(500, "one"));
    magazine.add("Chip", "2.mod", SongOf(500, "two"));
    TestProgram p(magazine.path(), {.library_version = version});
    EXPECT_FALSE(p.start()) << std::hex << version;
    ASSERT_EQ(p.messages().size(), 1u) << std::hex << version;
    EXPECT_EQ(p.messages()[0].text, "BASS ver error");
    EXPECT_EQ(p.messages()[0].caption, "Quorvel");
    // A start that failed must not report success to whoever started it.
    EXPECT_TRUE(p.program().Ended());
    EXPECT_NE(p.program().ExitCode(), 0) << std::hex << version;
    EXPECT_FALSE(p.backend().window_shown());
    EXPECT_TRUE(p.backend().display_requests().empty());
    EXPECT_EQ(p.backend().audio_outputs_opened(), 0);
    // The playlist came before the version test; no track came after it.
    EXPECT_EQ(p.form().PlaylistCount, 2);
    EXPECT_EQ(p.form().CurrentMusic, 0u);
    EXPECT_EQ(p.form().Label3->Caption(), "");
  }
}

TEST(PlayerEngine, AMissingInformationPageStopsStartUpBeforeThePlaylist) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(500, "one"));
  std::filesystem::remove(magazine.path() + "quorvel.png");
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_EQ(p.messages()[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(p.form().PlaylistCount, 0);
  EXPECT_EQ(p.backend().audio_outputs_opened(), 0);
  EXPECT_EQ(p.form().CurrentMusic, 0u);
}

TEST(PlayerEngine, RepeatPlaysTheSameMusicAgainFromItsBeginning) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", quorvel_test::TinyModule::Build());
  magazine.add("Chip", "2.mod", SongOf(500, "two"));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  StartListening(p);
  TForm1& f = p.form();
  f.RepeatTrack = true;
  const uint32_t music = f.CurrentMusic;
  const uint32_t duration = f.Clock.TrackDurationMs();
  ASSERT_EQ(duration, 1280u);
  p.advance_ms(1200);
  EXPECT_EQ(f.Clock.TrackStartTick(), kStartTick);
  p.advance_ms(kTimerPeriodMs);  // the first tick at or after 1280 ms
  const std::size_t restart = Heard(p).size();
  EXPECT_EQ(f.PlaylistIndex, 0);
  EXPECT_EQ(f.CurrentMusic, music);
  EXPECT_EQ(f.Clock.TrackStartTick(), Now(p));
  EXPECT_EQ(f.Clock.TrackDurationMs(), duration);
  p.advance_ms(1000);
  const std::size_t second = SamplesOf(1000);
  EXPECT_FALSE(IsSilent(Stretch(Heard(p), 0, second)));
  EXPECT_EQ(Stretch(Heard(p), restart, second), Stretch(Heard(p), 0, second));
}

TEST(PlayerEngine, RepeatKeepsTheShortenedTimeOwedAfterAPause) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(1000));
  magazine.add("Chip", "2.mod", SongOf(1000));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  f.RepeatTrack = true;
  p.advance_ms(300);
  PressButton(p, f.Image12);  // pause: 700 ms owed
  p.advance_ms(2000);
  PressButton(p, f.Image12);  // resume
  ASSERT_EQ(f.Clock.TrackDurationMs(), 700u);
  for (int pass = 1; pass <= 3; ++pass) {
    const uint32_t started = f.Clock.TrackStartTick();
    p.advance_ms(600);
    EXPECT_EQ(f.Clock.TrackStartTick(), started) << "pass " << pass;
    p.advance_ms(kTimerPeriodMs);
    EXPECT_EQ(f.Clock.TrackStartTick(), Now(p)) << "pass " << pass;
    EXPECT_EQ(f.Clock.TrackDurationMs(), 700u) << "pass " << pass;
    EXPECT_EQ(f.PlaylistIndex, 0) << "pass " << pass;
  }
}

TEST(PlayerEngine, NothingStartsWhilePausedHoweverLong) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(500));
  magazine.add("Chip", "2.mod", SongOf(500));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  const uint32_t music = f.CurrentMusic;
  PressButton(p, f.Image12);
  ASSERT_TRUE(f.Clock.Paused());
  constexpr uint32_t kTenMinutesMs = 10 * 60 * 1000;
  p.advance_ms(kTenMinutesMs);
  EXPECT_EQ(f.PlaylistIndex, 0);
  EXPECT_EQ(f.CurrentMusic, music);
  EXPECT_EQ(Bass(p).BASS_ChannelIsActive(music), platform::kMusicPaused);
}

TEST(PlayerEngine, AChosenFileIsLookedUpInThePlaylist) {
  struct Case {
    const char* what;
    std::string chosen;  // below the music folder
    bool plays;
    int index_after;     // the index was 1 before
  } cases[] = {
      {"a playlist item", "Chip/3.mod", true, 2},
      {"a playlist item, the current one", "Chip/2.mod", true, 1},
      {"a path in other letter case", "CHIP/3.mod", false, 1},
      {"a file added after start-up", "Chip/added.mod", true, 1},
  };
  for (const Case& c : cases) {
    MusicMagazine magazine;
    magazine.add("Chip", "1.mod", SongOf(500, "one"));
    magazine.add("Chip", "2.mod", SongOf(500, "two"));
    magazine.add("Chip", "3.mod", SongOf(500, "three"));
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start()) << c.what;
    TForm1& f = p.form();
    PressButton(p, f.Image14);
    ASSERT_EQ(f.PlaylistIndex, 1);
    magazine.add("Chip", "added.mod", SongOf(300, "added"));
    p.advance_ms(200);

    const std::string path = magazine.path() + "MAG/MUSIC/" + c.chosen;
    const uint32_t before = f.CurrentMusic;
    f.PlayEntryFile(path, "Picked");
    EXPECT_EQ(f.PlaylistIndex, c.index_after) << c.what;
    EXPECT_EQ(Bass(p).BASS_ChannelIsActive(before), platform::kMusicStopped) << c.what;
    EXPECT_EQ(f.Clock.TrackStartTick(), Now(p)) << c.what;
    EXPECT_TRUE(f.AutoAdvance) << c.what;
    if (c.plays) {
      EXPECT_EQ(Bass(p).BASS_ChannelIsActive(f.CurrentMusic), platform::kMusicPlaying) << c.what;
      EXPECT_EQ(f.Label3->Caption(), "Picked - " + std::string(Bass(p).BASS_MusicGetName(f.CurrentMusic))) << c.what;
      EXPECT_NE(f.Clock.TrackDurationMs(), 0u) << c.what;
    } else {
      EXPECT_EQ(f.CurrentMusic, 0u) << c.what;
      EXPECT_EQ(f.Label3->Caption(), "Picked - ") << c.what;
    }
    // Stepping goes on from the item found, or from the one current before.
    p.advance_ms(f.Clock.TrackDurationMs() + kTimerPeriodMs);
    EXPECT_EQ(f.PlaylistIndex, (c.index_after + 1) % 3) << c.what;
  }
}

TEST(PlayerEngine, OfTwoEqualPathsTheLaterItemIsFound) {
  MusicMagazine magazine;
  for (const char* file : {"1.mod", "2.mod", "3.mod"}) magazine.add("Chip", file, SongOf(500));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  // Distinct files never share a path; the lookup's rule still holds.
  f.Playlist[2].FilePath = f.Playlist[0].FilePath;
  f.PlayEntryFile(f.Playlist[0].FilePath, "Chip");
  EXPECT_EQ(f.PlaylistIndex, 2);
}

TEST(PlayerEngine, AChosenFilePlaysEvenWithAnEmptyPlaylist) {
  MusicMagazine magazine;
  const std::string path = magazine.write("elsewhere/tune.mod", SongOf(300, "tune"));
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  f.PlayEntryFile(path, "Elsewhere");
  const uint32_t music = f.CurrentMusic;
  EXPECT_EQ(Bass(p).BASS_ChannelIsActive(music), platform::kMusicPlaying);
  EXPECT_EQ(f.Label3->Caption(), "Elsewhere - tune");
  EXPECT_EQ(f.PlaylistIndex, 0);
  // When its time is up there is nothing to advance to.
  p.advance_ms(1000);
  EXPECT_EQ(f.CurrentMusic, music);
  EXPECT_EQ(f.PlaylistIndex, 0);
}

// Notes, for every change of the display mode, whether the audio output was
// still open at that moment.
class DisplayWatchingBackend : public platform::HeadlessBackend {
 public:
  bool change_display_mode(const platform::DisplayModeRequest& request) override {
    audio_open_at_mode_change.push_back(audio_output() != nullptr);
    return HeadlessBackend::change_display_mode(request);
  }
  std::vector<bool> audio_open_at_mode_change;
};

TEST(PlayerEngine, ClosingReleasesTheAudioBeforeTheDisplayIsRestored) {
  MusicMagazine magazine;
  magazine.add("Chip", "1.mod", SongOf(500, "one"));
  DisplayWatchingBackend backend;
  backend.set_tick_count(kStartTick);
  Program::Options options;
  options.fonts = std::make_unique<ui::FontLibrary>(testing_support::PinnedFontFile());
  Program program(backend, magazine.path(), std::move(options));
  ASSERT_TRUE(program.Start());
  const uint32_t music = program.Form().CurrentMusic;
  ASSERT_NE(backend.audio_output(), nullptr);
  ASSERT_EQ(backend.audio_open_at_mode_change, std::vector<bool>{true});  // the switch at the first showing

  program.Form().Close();
  EXPECT_EQ(backend.audio_output(), nullptr);
  EXPECT_EQ(backend.audio_open_at_mode_change, (std::vector<bool>{true, false}));
  // Every music went with the library.
  EXPECT_EQ(program.Bass().BASS_MusicGetName(music), nullptr);
}

}  // namespace
