// The player panel's controls: previous, play, pause, stop, next and the
// repeat switch. Each press only changes the playback state that the player
// engine's track clock reads; the buttons' highlighting is the hover logic's.
#include <cstdint>

#include "main_window/form1.h"
#include "main_window/hit_test.h"
#include "platform/audio/music_library.h"
#include "platform/ui/image.h"

namespace {

constexpr bool kRestart = true;
constexpr bool kContinue = false;

}  // namespace

void TForm1::Image10Click() {
  if (PlaylistCount == 0) return;
  const int32_t previous = PlaylistIndex - 1;
  StartTrack(previous < 0 ? PlaylistCount - 1 : previous);
}

void TForm1::Image11Click() {
  AutoAdvance = true;
  // From the beginning; the track clock runs on from the last start or resume.
  Bass().BASS_ChannelPlay(CurrentMusic, kRestart);
  FollowTrackClock();
}

void TForm1::Image12Click() {
  // The music's own state chooses, not Paused: a stopped music is paused
  // again rather than resumed.
  if (Bass().BASS_ChannelIsActive(CurrentMusic) == platform::kMusicPaused) {
    // The new stretch is timed from before the play call, which may wait on
    // the sound output: the clock never starts late.
    const uint32_t now = Sys().GetTickCount();
    Bass().BASS_ChannelPlay(CurrentMusic, kContinue);
    Clock.Resume(now);
    FollowTrackClock();
    return;
  }
  Bass().BASS_ChannelPause(CurrentMusic);
  Clock.Pause(Sys().GetTickCount());
  FollowTrackClock();
}

void TForm1::Image13Click() {
  AutoAdvance = false;
  // The track clock keeps running, so a later play is cut off where this
  // track's time would have ended.
  Bass().BASS_ChannelStop(CurrentMusic);
  FollowTrackClock();
}

void TForm1::Image14Click() { StartNextItem(); }

void TForm1::Image15Click() {
  RepeatTrack = false;
  Image15->Hide();
  FollowTrackClock();
}

void TForm1::Image1MouseDown(platform::MouseButton, int x, int y) {
  // The spot is the indicator's bounds taken inclusive on every side, one
  // pixel wider and taller than the indicator, which covers it while shown.
  if (WithinInclusiveBounds(*Image15, x, y)) {
    RepeatTrack = true;
    Image15->Show();
    FollowTrackClock();
  }
}
