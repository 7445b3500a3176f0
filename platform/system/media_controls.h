#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/event.h"

namespace platform {

enum class PlaybackStatus { Stopped, Playing, Paused };

// What the music player shows the system: the panels, applets and lock
// screens that name the track and offer its buttons.
struct NowPlaying {
  PlaybackStatus status = PlaybackStatus::Stopped;
  // Whether there is a playlist to play, pause and step through.
  bool has_playlist = false;
  // Which music is loaded: a new number for every music loaded, 0 for none.
  uint32_t music = 0;
  // The title as the player shows it, and the music's category; UTF-8.
  std::string title;
  std::string category;
  uint32_t length_ms = 0;
  // How far the track has played.
  uint32_t position_ms = 0;

  // Whether the system should be told of the change from `before`: the
  // status, the track or what can be done changed. The position moves on by
  // itself and is only asked for.
  bool DiffersFrom(const NowPlaying& before) const {
    return status != before.status || has_playlist != before.has_playlist || music != before.music ||
           title != before.title || category != before.category || length_ms != before.length_ms;
  }
};

// The system's media controls: the keyboard's media keys held by the desktop,
// the desktop's player panel, a page's media session. They show what plays
// and send the player's commands. This one is where the system has none of
// its own (media keys then reach the window as keys).
class MediaControls {
 public:
  virtual ~MediaControls() = default;
  // Called by the event loop at the end of every round, and again after it
  // took commands: tells the system of a change of what plays
  // (`now_playing` is asked only when needed), answers the system's
  // questions with it, and adds the system's commands since the last call
  // to `commands`, as input for the main window (EventKind::Media, or Quit
  // for a request to close the reader).
  virtual void serve(const std::function<NowPlaying()>& /*now_playing*/, std::vector<Event>& /*commands*/) {}
};

}  // namespace platform
