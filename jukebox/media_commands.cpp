// The jukebox as the system's media controls and the keyboard's media keys
// see it. Each command is the press of a transport button, chosen by what is
// heard: the music library's state of the loaded music. A music paused by
// the pause button is paused; one that plays is playing; anything else, the
// stop button's silence, a track played to its end or none loaded, is
// stopped. AutoAdvance cannot tell: after a stop, the next button starts a
// track that is heard to its end while AutoAdvance stays off.
#include <cstdint>

#include "jukebox/music_loading.h"
#include "main_window/form1.h"
#include "platform/audio/music_library.h"
#include "platform/ui/text_decoding.h"
#include "platform/ui/label.h"

namespace {

platform::PlaybackStatus StatusOf(platform::MusicLibrary& bass, uint32_t music) {
  switch (bass.BASS_ChannelIsActive(music)) {
    case platform::kMusicPlaying: return platform::PlaybackStatus::Playing;
    case platform::kMusicPaused: return platform::PlaybackStatus::Paused;
    default: return platform::PlaybackStatus::Stopped;
  }
}

}  // namespace

void TForm1::RunMediaCommand(platform::MediaCommand command) {
  using platform::MediaCommand;
  using platform::PlaybackStatus;
  const PlaybackStatus status = StatusOf(Bass(), CurrentMusic);
  switch (command) {
    case MediaCommand::PlayPause:
      // The pause button pauses and resumes; stopped, only play starts again.
      if (status == PlaybackStatus::Stopped) {
        Image11Click();
      } else {
        Image12Click();
      }
      return;
    case MediaCommand::Play:
      // Playing music plays on; paused music goes on where it was.
      if (status == PlaybackStatus::Paused) Image12Click();
      if (status == PlaybackStatus::Stopped) Image11Click();
      return;
    case MediaCommand::Pause:
      // Only what plays can pause: the pause button would resume a paused
      // music, and would hold the stopped jukebox's clock.
      if (status == PlaybackStatus::Playing) Image12Click();
      return;
    case MediaCommand::Stop: Image13Click(); return;
    case MediaCommand::Next: Image14Click(); return;
    case MediaCommand::Previous: Image10Click(); return;
    case MediaCommand::Raise: return;  // the window's, not the jukebox's
  }
}

void TForm1::MediaKeyDown(int key) {
  switch (key) {
    case platform::kVkMediaPlayPause: RunMediaCommand(platform::MediaCommand::PlayPause); return;
    case platform::kVkMediaStop: RunMediaCommand(platform::MediaCommand::Stop); return;
    case platform::kVkMediaNextTrack: RunMediaCommand(platform::MediaCommand::Next); return;
    case platform::kVkMediaPrevTrack: RunMediaCommand(platform::MediaCommand::Previous); return;
    default: return;
  }
}

platform::NowPlaying TForm1::JukeboxNowPlaying() {
  platform::NowPlaying now;
  now.status = StatusOf(Bass(), CurrentMusic);
  now.has_playlist = PlaylistCount > 0;
  now.music = CurrentMusic;
  // The title as the label shows it; the category as the title shows it,
  // through the label's code page.
  now.title = ui::Utf8(Label3->ShownText());
  const ui::Charset charset = Label3->Font().charset;
  now.category = ui::Utf8(ui::DecodeCodePage(ui::EncodeText(CurrentCategory, charset), charset));
  now.length_ms = jukebox::PlayTimeMs(Bass(), CurrentMusic);
  // How far the track's time has gone by the jukebox's own clock, by which
  // the next item follows: its play time less what it still owes. Stopped,
  // nothing is heard and the track stands at its start.
  if (now.status != platform::PlaybackStatus::Stopped) {
    const uint32_t owed = Clock.Paused() ? Clock.TrackDurationMs() : Clock.TimeLeftMs(Sys().GetTickCount());
    now.position_ms = owed < now.length_ms ? now.length_ms - owed : 0;
  }
  return now;
}
