#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/media_controls.h"

namespace platform {

class WebPage;

// The browser's media session: what the browser shows of the page's music
// (its media hub, a phone's lock screen and notification) with the buttons
// there, and the keyboard's media keys where the browser takes them. The
// track's title and category, the magazine's name as the album, the status
// and the position are shown; play, pause, stop, previous and next come back
// as commands. The page's entry hands those over (Push) from the browser's
// handlers, which call the exported quorvel_media with the command's number.
class WebMediaSession : public MediaControls {
 public:
  // `album` is the magazine's name. `command_came` is called when a command
  // is pushed, so that a round of the loop comes soon to take it.
  WebMediaSession(WebPage& page, std::string album, std::function<void()> command_came);
  ~WebMediaSession() override;
  WebMediaSession(const WebMediaSession&) = delete;
  WebMediaSession& operator=(const WebMediaSession&) = delete;

  void Push(MediaCommand command);

  void serve(const std::function<NowPlaying()>& now_playing, std::vector<Event>& commands) override;

 private:
  WebPage& page_;
  const std::string album_;
  const std::function<void()> command_came_;
  std::deque<Event> commands_;
  NowPlaying shown_;
  bool shown_once_ = false;
};

}  // namespace platform
