// The player engine: opens the music library at start-up, starts playlist
// items and chosen files, shows the current title, and keeps the track clock
// by which Timer2 moves on to the next item (or replays the current one) when
// a track's play time is up.
#include <cstdint>
#include <string>

#include "main_window/form1.h"
#include "jukebox/music_loading.h"
#include "jukebox/track_title.h"
#include "platform/ui/text_decoding.h"
#include "platform/audio/music_library.h"
#include "platform/ui/exception.h"

namespace {

// Only this version of the library is known to behave as the player expects.
constexpr uint32_t kRequiredLibraryVersion = 0x10002;
constexpr bool kRestart = true;

// A failed start must not look like a successful run to whoever started us.
constexpr int kWrongVersionExitCode = 1;

// "<folder> - <music's name>"; a music without a name (or not loaded) leaves
// the part after the hyphen empty. The label draws its caption's bytes in its
// 8-bit code page, so both halves go into it: the music library gives the
// name as UTF-8, and the folder's name is UTF-8 too, from the disk or the zip
// (bytes that are not UTF-8 stay as they are).
void ShowTitle(ui::Label& label, platform::MusicLibrary& bass, uint32_t music, const std::string& folderName) {
  const char* name = bass.BASS_MusicGetName(music);
  const ui::Charset charset = label.Font().charset;
  const std::string stored = name != nullptr ? ui::EncodeText(name, charset) : "";
  jukebox::ShowTrackTitle(label, ui::EncodeText(folderName, charset) + " - " + stored);
}

// The first steps of every start, of a playlist item and of a chosen file
// alike: the music being replaced is stopped, the new one loaded and played
// from its beginning. The replaced music is also released: nothing plays it
// again once another has been loaded, and keeping every music ever loaded
// would grow without end on a jukebox that runs for days. Before the first
// start, and after a file that did not load, there is nothing to stop.
void ReplaceMusic(TForm1& form, const std::string& path) {
  platform::MusicLibrary& bass = form.Bass();
  if (form.CurrentMusic != 0) {
    bass.BASS_ChannelStop(form.CurrentMusic);
    bass.BASS_MusicFree(form.CurrentMusic);
  }
  form.CurrentMusic = jukebox::LoadMusic(bass, path);
  bass.BASS_ChannelPlay(form.CurrentMusic, kRestart);
}

// The track clock of a new start: the music's full play time, owed from now.
void StartTrackClock(TForm1& form) {
  const uint32_t play_time = jukebox::PlayTimeMs(form.Bass(), form.CurrentMusic);
  form.Clock.Start(form.Sys().GetTickCount(), play_time);
  form.FollowTrackClock();
}

}  // namespace

void TForm1::InitAudio() {
  if (Bass().BASS_GetVersion() != kRequiredLibraryVersion) {
    App().MessageBox("BASS ver error");
    throw ui::TerminateProgram{kWrongVersionExitCode};
  }
  // Without an output the program runs on silently: every later call of the
  // library then does nothing, as for a file that did not load.
  if (!jukebox::OpenMusicOutput(Bass())) {
    App().MessageBox("Init Error");
  }
}

// A playlist item's start takes the clock before it shows the title; a
// chosen file's start (PlayEntryFile) shows the title first.
void TForm1::StartTrack(int32_t n) {
  PlaylistIndex = n;
  const TMusicItem& item = Playlist[static_cast<size_t>(n)];
  ReplaceMusic(*this, item.FilePath);
  StartTrackClock(*this);
  CurrentCategory = item.FolderName;
  ShowTitle(*Label3, Bass(), CurrentMusic, item.FolderName);
}

void TForm1::PlayEntryFile(const std::string& path, const std::string& folderName) {
  ReplaceMusic(*this, path);
  CurrentCategory = folderName;
  ShowTitle(*Label3, Bass(), CurrentMusic, folderName);
  StartTrackClock(*this);
  // Stepping goes on from the chosen file's item. Paths are compared byte for
  // byte; of two equal items the later one wins, and a file that is not in the
  // playlist (added after start-up) leaves the position where it was.
  for (int32_t k = 0; k < PlaylistCount; ++k) {
    if (Playlist[static_cast<size_t>(k)].FilePath == path) PlaylistIndex = k;
  }
}

void TForm1::ShutdownAudio() { Bass().BASS_Free(); }

void TForm1::Timer2Timer() {
  if (!AutoAdvance || Clock.Paused()) return;
  if (!Clock.PlayTimeIsUp(Sys().GetTickCount())) return;
  if (RepeatTrack) {
    Bass().BASS_ChannelPlay(CurrentMusic, kRestart);
    Clock.Replay(Sys().GetTickCount());
    FollowTrackClock();
    return;
  }
  StartNextItem();
}

void TForm1::FollowTrackClock() {
  // Without a playlist only the repeat step has anything to do.
  const bool can_follow = AutoAdvance && !Clock.Paused() && (PlaylistCount > 0 || RepeatTrack);
  Timer2->SetResting(!can_follow);
  // Its ticks before the play time is up do nothing either. The time left is
  // counted from now, never as a moment that may lie more than 2^31 ms back
  // (a reader stopped for a month) and would then read as one far ahead.
  if (can_follow) {
    const uint32_t now = Sys().GetTickCount();
    Timer2->TickFirstOnBeatFrom(now + Clock.TimeLeftMs(now));
  }
}

void TForm1::StartNextItem() {
  if (PlaylistCount == 0) {
    // Nothing to move on to: the track clock's timer may rest.
    FollowTrackClock();
    return;
  }
  const int32_t next = PlaylistIndex + 1;
  StartTrack(next == PlaylistCount ? 0 : next);
}
