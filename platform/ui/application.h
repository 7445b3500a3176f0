#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/system/backend.h"
#include "platform/system/system.h"
#include "platform/ui/exception.h"
#include "platform/ui/font.h"

namespace ui {

class Form;
class ModalBox;

// The program's application object: its title, its message boxes, the error
// box, the timers' scheduling and the event loop. One per program; nothing of
// it lives in statics, so a test can build as many programs as it likes.
class Application {
 public:
  explicit Application(platform::Backend backend, std::unique_ptr<FontLibrary> fonts = nullptr);
  ~Application();

  const platform::Backend& Backend() const { return backend_; }
  platform::System& System() { return system_; }
  FontLibrary& Fonts() { return *fonts_; }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  void SetMainForm(Form* form) { main_form_ = form; }
  Form* MainForm() const { return main_form_; }

  // A modal box captioned with the title, with one OK button. The event loop
  // goes on while it is open: timers tick and the main form repaints, but
  // only the box takes input. Returns when the box has been closed, or, on a
  // backend that cannot wait, at once: the box then stays open on the main
  // form's rounds until answered, and later boxes wait their turn.
  void MessageBox(const std::string& text);
  // The error box: the same, with an error icon.
  void ShowException(const std::string& message);
  // The error box's text: the message, with a full stop added when its last
  // character sorts after ".".
  static std::string ErrorBoxText(const std::string& message);

  // Runs a handler; an error escaping it ends it and is shown in the error box.
  void Guard(const std::function<void()>& handler);

  // One round of the event loop, the body of every loop the program runs:
  // waits for input until the next timer deadline (at most max_wait_ms),
  // hands each input event that came to `take` until `over` says the loop is
  // over, runs the due timers, tells the system's media controls what plays
  // and hands their commands to `take`, lets the sound output follow its
  // devices and what this round changed, and presents the main form's frame. The main loop, a message box's loop and
  // the virtual clock differ only in where input goes and when they end. A
  // backend that cannot block (a browser's) drives it one round at a time
  // with max_wait_ms 0.
  void Step(uint32_t max_wait_ms, const std::function<void(const platform::Event&)>& take,
            const std::function<bool()>& over);
  // One round of the main form's loop, as Run goes round it.
  void StepMainForm(uint32_t max_wait_ms);
  // The event loop: dispatches input and timer ticks to the main form until
  // it has closed. It sleeps until the next timer deadline or the next input.
  void Run();
  // One round of the loop without waiting: queued input, due timers, drawing.
  void ProcessPending() { StepMainForm(0); }
  // Runs every timer whose deadline has passed, earliest first.
  void RunDueTimers();
  // Milliseconds until the earliest timer deadline (capped at `cap`).
  uint32_t MillisecondsToNextTimer(uint32_t cap);
  // For a virtual clock: moves it on by `ms`, stopping at every timer deadline
  // on the way to run one round of the loop there, so that each tick comes at
  // its exact time. `advance` moves the clock. Stops early once the main form
  // has closed; returns the time not moved.
  uint32_t RunVirtualTime(uint32_t ms, const std::function<void(uint32_t)>& advance);
  // Hands the main form's frame to the backend if anything changed.
  void Present();
  // Lets the sound output follow its devices and what the program changed:
  // the last step of every round, and once after start-up, whose first track
  // must be heard while the window is still on its way.
  void UpdateSound();

 private:
  struct WaitingBox {
    std::string text;
    platform::MessageIcon icon;
  };

  void RunBox(const std::string& text, platform::MessageIcon icon);
  void QueueBox(const std::string& text, platform::MessageIcon icon);
  void OpenNextBox();
  void CloseBoxIfAnswered();
  // Input of the main form's round: the open box's while there is one.
  void TakeForMainForm(const platform::Event& event);
  // Input for the main form; input left over from a closed box is dropped.
  void Dispatch(const platform::Event& event);
  bool MainFormClosed() const;
  // What the main form plays, for the system's media controls.
  platform::NowPlaying NowPlaying() const;
  void ServeMediaControls(const std::function<void(const platform::Event&)>& take,
                          const std::function<bool()>& over);

  platform::Backend backend_;
  platform::System system_;
  std::unique_ptr<FontLibrary> fonts_;
  std::string title_;
  Form* main_form_ = nullptr;
  // Where boxes cannot run a loop of their own: the box open now and those
  // asked for since.
  std::unique_ptr<ModalBox> open_box_;
  std::deque<WaitingBox> waiting_boxes_;
};

}  // namespace ui
