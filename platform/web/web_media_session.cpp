#include "platform/web/web_media_session.h"

#include <emscripten/emscripten.h>

namespace platform {

namespace {

constexpr double kSecondsPerMillisecond = 0.001;

const char* SessionState(PlaybackStatus status) {
  // Stopped is "paused" to the browser: its play button then starts the
  // music again, as the jukebox's play button does.
  return status == PlaybackStatus::Playing ? "playing" : "paused";
}

}  // namespace

// The browser's actions by the numbers of MediaCommand: each calls the
// page's entry with its command. A browser without a media session, or
// without one of the actions, simply offers fewer.
EM_JS(void, quorvel_media_session_open, (), {
  if (!("mediaSession" in navigator)) return;
  var actions = [ ["play", 1], ["pause", 2], ["stop", 3], ["nexttrack", 4], ["previoustrack", 5] ];
  actions.forEach(function (action) {
    try {
      navigator.mediaSession.setActionHandler(action[0], function () { Module._quorvel_media(action[1]); });
    } catch (e) {
    }
  });
});

EM_JS(void, quorvel_media_session_show,
      (const char* title, const char* artist, const char* album, const char* state, double duration,
       double position),
      {
        if (!("mediaSession" in navigator)) return;
        var text = UTF8ToString(title);
        navigator.mediaSession.metadata = text === "" ? null : new MediaMetadata({
          title: text,
          artist: UTF8ToString(artist),
          album: UTF8ToString(album),
        });
        navigator.mediaSession.playbackState = UTF8ToString(state);
        if (!navigator.mediaSession.setPositionState) return;
        try {
          if (duration > 0) {
            navigator.mediaSession.setPositionState(
                {duration: duration, playbackRate: 1, position: Math.min(position, duration)});
          } else {
            navigator.mediaSession.setPositionState();
          }
        } catch (e) {
        }
      });

EM_JS(void, quorvel_media_session_close, (), {
  if (!("mediaSession" in navigator)) return;
  [ "play", "pause", "stop", "nexttrack", "previoustrack" ].forEach(function (action) {
    try {
      navigator.mediaSession.setActionHandler(action, null);
    } catch (e) {
    }
  });
  navigator.mediaSession.metadata = null;
  navigator.mediaSession.playbackState = "none";
});

static_assert(static_cast<int>(MediaCommand::Play) == 1 && static_cast<int>(MediaCommand::Pause) == 2 &&
                  static_cast<int>(MediaCommand::Stop) == 3 && static_cast<int>(MediaCommand::Next) == 4 &&
                  static_cast<int>(MediaCommand::Previous) == 5,
              "the browser's actions name the commands by these numbers");

WebMediaSession::WebMediaSession(std::string album, std::function<void()> command_came)
    : album_(std::move(album)), command_came_(std::move(command_came)) {
  quorvel_media_session_open();
}

WebMediaSession::~WebMediaSession() { quorvel_media_session_close(); }

void WebMediaSession::Push(MediaCommand command) {
  commands_.push_back({.kind = EventKind::Media, .media = command});
  if (command_came_) command_came_();
}

void WebMediaSession::serve(const std::function<NowPlaying()>& now_playing, std::vector<Event>& commands) {
  const NowPlaying now = now_playing();
  if (!shown_once_ || now.DiffersFrom(shown_)) {
    quorvel_media_session_show(now.title.c_str(), now.category.c_str(), album_.c_str(), SessionState(now.status),
                               now.length_ms * kSecondsPerMillisecond, now.position_ms * kSecondsPerMillisecond);
    shown_ = now;
    shown_once_ = true;
  }
  commands.insert(commands.end(), commands_.begin(), commands_.end());
  commands_.clear();
}

}  // namespace platform
