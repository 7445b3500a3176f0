/*
 * Checks how a media session passes playback state out to a web page and media commands back in,
 * with a fake page recording what it receives. Each serve() call is one round: it is given a
 * function returning the current NowPlaying and a vector that receives waiting commands as events.
 * State reaches the page only on a round, and commands wait from Push() until the next one.
 */
#include "platform/web/web_media_session.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/platform/web/fake_web_page.h"

namespace {

using platform::Event;
using platform::EventKind;
using platform::MediaCommand;
using platform::NowPlaying;
using platform::PlaybackStatus;

TEST(WebMediaSession, IsOpenOnThePageForItsLife) {
  FakeWebPage page;
  {
    // The inner block ends the session while the page still exists, so the close can be counted.
    platform::WebMediaSession session(page, "demo", nullptr);
    EXPECT_EQ(page.media_opened, 1);
    EXPECT_EQ(page.media_closed, 0);
  }
  EXPECT_EQ(page.media_closed, 1);
}

TEST(WebMediaSession, ThePageIsToldWhatPlaysWhenItChanges) {
  FakeWebPage page;
  platform::WebMediaSession session(page, "demo", nullptr);
  std::vector<Event> commands;
  NowPlaying now;
  // Captures by reference, so each later edit of now is what the next round reads.
  const auto serve = [&] { session.serve([&] { return now; }, commands); };

  serve();  // the first round tells it, even of nothing
  ASSERT_EQ(page.media_shown.size(), 1u);
  EXPECT_EQ(page.media_shown[0].title, "");
  EXPECT_EQ(page.media_shown[0].playback, "paused");
  EXPECT_EQ(page.media_shown[0].duration_s, 0);

  serve();
  EXPECT_EQ(page.media_shown.size(), 1u);

  now = {.status = PlaybackStatus::Playing,
         .has_playlist = true,
         .music = 1,
         .title = "Intro",
         .category = "Chiptunes",
         .length_ms = 90500,
         .position_ms = 1500};
  serve();
  ASSERT_EQ(page.media_shown.size(), 2u);
  const platform::MediaSessionState& shown = page.media_shown[1];
  EXPECT_EQ(shown.title, "Intro");
  EXPECT_EQ(shown.artist, "Chiptunes");
  EXPECT_EQ(shown.album, "demo");
  EXPECT_EQ(shown.playback, "playing");
  // Milliseconds become seconds with the fraction kept: 90500 gives 90.5.
  EXPECT_DOUBLE_EQ(shown.duration_s, 90.5);
  EXPECT_DOUBLE_EQ(shown.position_s, 1.5);

  // The position moving on is the browser's to follow.
  now.position_ms = 2500;
  serve();
  EXPECT_EQ(page.media_shown.size(), 2u);

  // Paused and stopped are both "paused": the browser's play starts it again.
  for (const PlaybackStatus status : {PlaybackStatus::Paused, PlaybackStatus::Stopped}) {
    now.status = status;
    serve();
    EXPECT_EQ(page.media_shown.back().playback, "paused");
  }
  // One empty report, one playing, then one each for Paused and Stopped, though both read
  // "paused".
  EXPECT_EQ(page.media_shown.size(), 4u);
}

TEST(WebMediaSession, TheBrowsersCommandsComeOnTheNextRoundOnce) {
  FakeWebPage page;
  int came = 0;
  platform::WebMediaSession session(page, "demo", [&] { ++came; });
  session.Push(MediaCommand::Next);
  session.Push(MediaCommand::Pause);
  // The callback has run once per Push(), before any round.
  EXPECT_EQ(came, 2);

  std::vector<Event> commands;
  session.serve([] { return NowPlaying{}; }, commands);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, EventKind::Media);
  EXPECT_EQ(commands[0].media, MediaCommand::Next);
  EXPECT_EQ(commands[1].media, MediaCommand::Pause);

  // Cleared so that anything found below could only come from the second round.
  commands.clear();
  session.serve([] { return NowPlaying{}; }, commands);
  EXPECT_TRUE(commands.empty());
}

}  // namespace
