#include "platform/ui/application.h"

#include <cstdio>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/modal_box.h"

namespace ui {

namespace {
// How long the loop may sleep when no timer is on: input still wakes it.
constexpr uint32_t kIdleWaitMs = 1000;
}  // namespace

Application::Application(platform::Backend backend, std::unique_ptr<FontLibrary> fonts)
    : backend_(backend), system_(backend), fonts_(fonts ? std::move(fonts) : std::make_unique<FontLibrary>()) {}

Application::~Application() = default;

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
  if (!backend_.window.can_wait()) {
    QueueBox(text, icon);
    return;
  }
  ModalBox box(*fonts_, text, icon);
  if (!box.Open(backend_.window, title_)) return;
  if (main_form_ != nullptr) main_form_->CancelCapture();
  // The box's own loop: the main form's timers and painting go on, and only
  // the box takes input.
  const auto take = [&](const platform::Event& event) { box.Take(event, main_form_); };
  const auto over = [&] { return box.Closed() || MainFormClosed(); };
  while (!over()) {
    Step(kIdleWaitMs, take, over);
    box.PresentIfChanged();
  }
}

// A loop that cannot wait cannot nest either: the box opens and the caller
// goes on at once; the main form's rounds then hand the box its input until
// it closes. Boxes asked for meanwhile wait their turn, so they come one
// after the other as a nested loop shows them.
void Application::QueueBox(const std::string& text, platform::MessageIcon icon) {
  waiting_boxes_.push_back({text, icon});
  if (open_box_ == nullptr) OpenNextBox();
}

void Application::OpenNextBox() {
  while (open_box_ == nullptr && !waiting_boxes_.empty()) {
    const WaitingBox next = waiting_boxes_.front();
    waiting_boxes_.pop_front();
    open_box_ = std::make_unique<ModalBox>(*fonts_, next.text, next.icon);
    if (!open_box_->Open(backend_.window, title_)) {
      open_box_.reset();
      continue;
    }
    if (main_form_ != nullptr) main_form_->CancelCapture();
  }
}

void Application::CloseBoxIfAnswered() {
  if (open_box_ == nullptr || !open_box_->Closed()) return;
  open_box_.reset();
  OpenNextBox();
}

void Application::TakeForMainForm(const platform::Event& event) {
  CloseBoxIfAnswered();
  if (open_box_ != nullptr) {
    open_box_->Take(event, main_form_);
  } else {
    Dispatch(event);
  }
}

void Application::Dispatch(const platform::Event& event) {
  if (event.window == 0) main_form_->HandleEvent(event);
}

platform::NowPlaying Application::NowPlaying() const {
  if (main_form_ == nullptr || !main_form_->OnNowPlaying) return {};
  return main_form_->OnNowPlaying();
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
      // A timer without an interval never ticks, nor does a resting one.
      if (!t->Ticking()) continue;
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
    if (!t->Ticking()) continue;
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
  // The sound output may have a moment of its own to act (letting a silent
  // device go), which the wait must not sleep through.
  uint32_t wait =
      backend_.audio.MillisecondsToNextUpdate(system_.GetTickCount(), MillisecondsToNextTimer(max_wait_ms));
  while (!over()) {
    std::optional<platform::Event> event = backend_.window.wait_event(wait);
    if (!event) break;
    take(*event);
    wait = 0;
  }
  if (!over()) RunDueTimers();
  ServeMediaControls(take, over);
  // Told last, the output hears in this round what input, a timer or the
  // media controls changed: an output that renders ahead of the listener
  // (PulseAudio's holds a second) would otherwise start the next track only
  // when the loop next woke, which a track that ended by itself may not do
  // for a second or two.
  UpdateSound();
  Present();
}

void Application::UpdateSound() { backend_.audio.update(system_.GetTickCount()); }

void Application::ServeMediaControls(const std::function<void(const platform::Event&)>& take,
                                     const std::function<bool()>& over) {
  // The system's media controls are told what this round changed, and their
  // commands are taken as input is; what those change is told at once.
  for (;;) {
    std::vector<platform::Event> commands;
    backend_.media.serve([this] { return NowPlaying(); }, commands);
    if (commands.empty()) return;
    for (const platform::Event& command : commands) {
      if (over()) return;
      take(command);
    }
  }
}

void Application::StepMainForm(uint32_t max_wait_ms) {
  if (main_form_ == nullptr) return;
  Step(max_wait_ms, [this](const platform::Event& event) { TakeForMainForm(event); }, [this] { return MainFormClosed(); });
  CloseBoxIfAnswered();
  if (open_box_ != nullptr) open_box_->PresentIfChanged();
}

void Application::Run() {
  if (main_form_ == nullptr) return;
  while (!main_form_->Closed()) StepMainForm(kIdleWaitMs);
}

}  // namespace ui
