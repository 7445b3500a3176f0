#include "platform/ui/application.h"

#include <cstdio>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/message_box_window.h"

namespace ui {

namespace {
// How long the loop may sleep when no timer is on: input still wakes it.
constexpr uint32_t kIdleWaitMs = 1000;
}  // namespace

Application::Application(platform::Backend backend, std::unique_ptr<FontLibrary> fonts)
    : backend_(backend), system_(backend), fonts_(fonts ? std::move(fonts) : std::make_unique<FontLibrary>()) {}

void Application::MessageBox(const std::string& text) { RunBox(text, platform::MessageIcon::None); }

std::string Application::ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.')) {
    return message + ".";
  }
  return message;
}

void Application::ShowException(const std::string& message) {
  RunBox(ErrorBoxText(message), platform::MessageIcon::Error);
}

void Application::RunBox(const std::string& text, platform::MessageIcon icon) {
  MessageBoxWindow box(*fonts_, text, icon);
  std::unique_ptr<platform::BoxWindow> window;
  try {
    window = backend_.window.open_box({title_, text, icon, box.Width(), box.Height()});
  } catch (const std::exception& e) {
    // With no window for the box, the message still reaches the terminal,
    // and the program carries on.
    std::fprintf(stderr, "%s: %s (%s)\n", title_.c_str(), text.c_str(), e.what());
    return;
  }
  if (window == nullptr) return;
  if (main_form_ != nullptr) main_form_->CancelCapture();
  const auto present_box = [&] { window->present(box.Frame().pixels.data(), box.Width(), box.Height()); };
  present_box();
  // The box's own loop: the main form's timers and painting go on, and the
  // box takes the keyboard and its own window's mouse. Input meant for the
  // main form, or for a box beneath this one, is dropped: the box is modal.
  const auto take = [&](const platform::Event& event) {
    if (event.kind == platform::EventKind::FrameLost) {
      // The screen lost both windows' pictures: hand both over again.
      if (main_form_ != nullptr) main_form_->HandleEvent(event);
      present_box();
      return;
    }
    const bool key = event.kind == platform::EventKind::KeyDown || event.kind == platform::EventKind::KeyUp;
    if (key || event.window == window->id()) box.HandleEvent(event);
  };
  const auto over = [&] { return box.Closed() || MainFormClosed(); };
  while (!over()) {
    Step(kIdleWaitMs, take, over);
    if (box.TakeRedraw()) present_box();
  }
}

void Application::Dispatch(const platform::Event& event) {
  if (event.window == 0) main_form_->HandleEvent(event);
}

bool Application::MainFormClosed() const { return main_form_ != nullptr && main_form_->Closed(); }

void Application::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowException(e.what());
  }
}

void Application::RunDueTimers() {
  if (main_form_ == nullptr) return;
  for (;;) {
    const uint32_t now = system_.GetTickCount();
    Timer* due = nullptr;
    int32_t most_overdue = 0;
    for (const auto& t : main_form_->Timers()) {
      // A timer without an interval never ticks.
      if (!t->Enabled() || t->Interval() == 0) continue;
      // Signed distance, so that deadlines across the 2^32 wrap compare right.
      int32_t overdue = static_cast<int32_t>(now - t->Deadline());
      if (overdue >= 0 && (due == nullptr || overdue > most_overdue)) {
        due = t.get();
        most_overdue = overdue;
      }
    }
    if (due == nullptr) return;
    due->Fire(now);
    if (main_form_->Closed()) return;
  }
}

uint32_t Application::MillisecondsToNextTimer(uint32_t cap) {
  if (main_form_ == nullptr) return cap;
  const uint32_t now = system_.GetTickCount();
  uint32_t wait = cap;
  for (const auto& t : main_form_->Timers()) {
    if (!t->Enabled() || t->Interval() == 0) continue;
    int32_t left = static_cast<int32_t>(t->Deadline() - now);
    if (left <= 0) return 0;
    if (static_cast<uint32_t>(left) < wait) wait = static_cast<uint32_t>(left);
  }
  return wait;
}

uint32_t Application::RunVirtualTime(uint32_t ms, const std::function<void(uint32_t)>& advance) {
  while (ms > 0 && !MainFormClosed()) {
    const uint32_t step = MillisecondsToNextTimer(ms);
    advance(step);
    ms -= step;
    ProcessPending();
  }
  return ms;
}

void Application::Present() {
  if (main_form_ == nullptr || !main_form_->Shown() || !main_form_->NeedsRedraw()) return;
  const platform::Bitmap& frame = main_form_->Frame();
  std::vector<platform::FrameArea> changed;
  for (const Rect& r : main_form_->TakeComposedAreas()) changed.push_back({r.left, r.top, r.right, r.bottom});
  backend_.window.present(frame.pixels.data(), frame.width, frame.height, changed);
}

void Application::Step(uint32_t max_wait_ms, const std::function<void(const platform::Event&)>& take,
                       const std::function<bool()>& over) {
  // Everything queued is taken before the timers run, so that a timer never
  // acts on a state that input already changed.
  uint32_t wait = MillisecondsToNextTimer(max_wait_ms);
  while (!over()) {
    std::optional<platform::Event> event = backend_.window.wait_event(wait);
    if (!event) break;
    take(*event);
    wait = 0;
  }
  backend_.audio.follow_devices(system_.GetTickCount());
  if (!over()) RunDueTimers();
  Present();
}

void Application::StepMainForm(uint32_t max_wait_ms) {
  if (main_form_ == nullptr) return;
  Step(max_wait_ms, [this](const platform::Event& event) { Dispatch(event); }, [this] { return MainFormClosed(); });
}

void Application::Run() {
  if (main_form_ == nullptr) return;
  while (!main_form_->Closed()) StepMainForm(kIdleWaitMs);
}

}  // namespace ui
