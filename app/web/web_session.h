#pragma once

#include <memory>
#include <string>

#include "app/program.h"
#include "platform/files/magazine_source.h"
#include "platform/web/browser_page.h"
#include "platform/web/browser_page_sound.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_media_session.h"

// One run of the reader in a web page, from the click that opens the
// magazine to the exit button. A page may not block, so the one loop body
// runs one round at a time: a round is due at the next timer's deadline, or
// at once when the page hands over input, and between rounds the browser has
// the page.
class WebSession {
 public:
  // Starts the reader on `magazine`, which the browser's media session
  // names `magazine_name`.
  // `ended` is called once the reader has ended on a round of its own, as the
  // round's last act, so it may destroy the session.
  WebSession(std::shared_ptr<const platform::MagazineSource> magazine, const std::string& magazine_name,
             void (*ended)());
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  // For a program built with ASYNCIFY: the reader's own loop, which sleeps
  // in the browser between rounds, until the reader ends.
  void RunSleeping();

  // Input from the page, in frame coordinates.
  void Push(const platform::Event& event);
  // A command from the browser's media session.
  void PushMedia(platform::MediaCommand command);
  // What a finger put on (x, y) of the frame is over, for the page's touch
  // gestures: a swipe over a page or the entry list scrolls it, anything
  // else is pressed at once, as a mouse button would press it.
  enum class TouchArea { Other = 0, Page = 1, List = 2 };
  TouchArea TouchAreaAt(int x, int y);
  // The entry list's line height in frame pixels: a swipe moves the list a
  // line for each line height the finger travels.
  int ListLinePitch();
  // Moves the entry list by whole lines (toward its end when positive).
  void ScrollList(int lines);
  // Opens what a link's address names (its text after '#') as a reader's
  // clicks would. The page's address then names what was opened, without a
  // new entry in its history. A name the magazine does not hold is said in a
  // box.
  void OpenAddress(const std::string& text);
  // The address of what is open, with the row of a scrolled page.
  std::string LinkAddress();
  // True once the reader has ended (the exit button, or start-up refused).
  bool Ended() const { return ended_; }

 private:
  static void RoundDue(void* self);
  void Round();
  void ScheduleRound(uint32_t in_ms);
  // A round soon, for a command of the media session.
  void ScheduleCommandRound();
  // Tells the page the address of what the reader opened since it was last
  // told, for a new entry of its history.
  void TellAddress();

  platform::BrowserPage page_;
  platform::WebBackend screen_;
  platform::BrowserPageSound page_sound_;
  platform::WebAudio sound_;
  platform::WebMediaSession media_;
  Program program_;
  void (*on_end_)();
  bool ended_ = false;
  long round_timeout_ = 0;       // the page's timeout of the next round; 0 when none
  double round_due_ms_ = 0;      // when it is due, on the page's clock
  std::string told_address_;     // what the page's current history entry names
};
