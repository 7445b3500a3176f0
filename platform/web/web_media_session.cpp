/*
 * Carries the music's state out to the page's media session and the commands pushed by its buttons
 * back in. Push only queues a command and signals it; serve hands over the queue and shows the
 * state when it has changed.
 */
#include "platform/web/web_media_session.h"

#include "platform/web/web_page.h"

namespace platform {

namespace {

constexpr double kSecondsPerMillisecond = 0.001;

const char* SessionState(PlaybackStatus status) {
  // Stopped is "paused" to the browser: its play button then starts the
  // music again, as the jukebox's play button does.
  return status == PlaybackStatus::Playing ? "playing" : "paused";
}

}  // namespace

WebMediaSession::WebMediaSession(WebPage& page, std::string album, std::function<void()> command_came)
    : page_(page), album_(std::move(album)), command_came_(std::move(command_came)) {
  page_.open_media_session();
}

WebMediaSession::~WebMediaSession() { page_.close_media_session(); }

void WebMediaSession::Push(MediaCommand command) {
  // Queued before the callback runs, so a serve it leads to already finds the command.
  commands_.push_back({.kind = EventKind::Media, .media = command});
  if (command_came_) command_came_();
}

void WebMediaSession::serve(const std::function<NowPlaying()>& now_playing, std::vector<Event>& commands) {
  const NowPlaying now = now_playing();
  // The first call shows the state even if it equals a default NowPlaying.
  if (!shown_once_ || now.DiffersFrom(shown_)) {
    page_.show_media_session({.title = now.title,
                              .artist = now.category,
                              .album = album_,
                              .playback = SessionState(now.status),
                              .duration_s = now.length_ms * kSecondsPerMillisecond,
                              .position_s = now.position_ms * kSecondsPerMillisecond});
    shown_ = now;
    shown_once_ = true;
  }
  commands.insert(commands.end(), commands_.begin(), commands_.end());
  // Cleared once copied, so a command is handed over only once.
  commands_.clear();
}

}  // namespace platform
