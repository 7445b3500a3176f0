/*
 * Runs the reader in steps between which the browser has the page: Round steps the main form, then
 * arms one timeout for the next round. Input, list scrolling and opened links ask for a round at
 * once, which pulls that timeout forward. A backend that can wait gets no such rounds, since
 * RunSleeping then drives the program's own loop. Either way ended_ is set before on_end_ is
 * called, because that callback may destroy the session.
 */
#include "app/web/web_session.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

namespace {

// How long a round may wait when no timer is on: input brings the next one
// sooner, and the sound plays on without rounds.
constexpr uint32_t kIdleRoundMs = 1000;

}  // namespace

EM_JS(void, quorvel_page_address, (const char* text, int replace),
      { Module.quorvelAddressOpened(UTF8ToString(text), replace !== 0); });

#ifdef QUORVEL_WEB_ASYNCIFY
constexpr auto kWaiting = platform::WebBackend::Waiting::Sleeping;
#else
constexpr auto kWaiting = platform::WebBackend::Waiting::Stepped;
#endif

// A refused start only sets ended_ and does not call on_end_, so the creator has to ask Ended()
// after construction.
WebSession::WebSession(std::shared_ptr<const platform::MagazineSource> magazine, const std::string& magazine_name,
                       void (*ended)())
    : screen_(page_, kWaiting),
      sound_(page_sound_),
      media_(page_, magazine_name, [this] { ScheduleCommandRound(); }),
      program_({screen_, screen_, screen_, sound_, media_}, std::move(magazine), Program::Options{}),
      on_end_(ended) {
  if (!program_.Start()) {
    ended_ = true;
    return;
  }
  if (!screen_.can_wait()) Round();
}

void WebSession::RunSleeping() {
  program_.Run();
  ended_ = true;
  on_end_();
}

// The pending timeout holds a bare pointer to this session; left armed, it would run Round on a
// destroyed object.
WebSession::~WebSession() {
  if (round_timeout_ != 0) emscripten_clear_timeout(round_timeout_);
}

void WebSession::Push(const platform::Event& event) {
  if (ended_) return;
  screen_.push_event(event);
  if (!screen_.can_wait()) ScheduleRound(0);
}

void WebSession::PushMedia(platform::MediaCommand command) {
  if (!ended_) media_.Push(command);
}

WebSession::TouchArea WebSession::TouchAreaAt(int x, int y) {
  TForm1& form = program_.Form();
  const ui::Control* control = form.ControlAt(x, y);
  if (control == nullptr) return TouchArea::Other;
  if (control == form.Panel2 || control == form.Image19) return TouchArea::Page;
  if (control == form.Label2) return TouchArea::List;
  return TouchArea::Other;
}

int WebSession::ListLinePitch() { return program_.Form().Label2->LinePitch(); }

void WebSession::ScrollList(int lines) {
  if (ended_) return;
  program_.Form().ScrollEntryListBy(lines);
  // The next round presents it.
  if (!screen_.can_wait()) ScheduleRound(0);
}

void WebSession::OpenAddress(const std::string& text) {
  if (ended_) return;
  std::string said;
  program_.App().Guard([&] { said = program_.Form().OpenAddress(text); });
  // The page's current entry is the address asked for: it takes the
  // spelling of what was opened, and keeps a page's row.
  told_address_ = program_.Form().OpenedAddress;
  // With told_address_ already up to date, the next TellAddress sees no change and adds no second
  // history entry.
  const std::string link = program_.Form().LinkAddress();
  if (link != text) quorvel_page_address(link.c_str(), 1);
  if (!said.empty()) program_.App().MessageBox(said);
  if (!screen_.can_wait()) ScheduleRound(0);
}

std::string WebSession::LinkAddress() { return ended_ ? std::string() : program_.Form().LinkAddress(); }

void WebSession::TellAddress() {
  const std::string& opened = program_.Form().OpenedAddress;
  if (opened == told_address_) return;
  told_address_ = opened;
  quorvel_page_address(opened.c_str(), 0);
}

void WebSession::ScheduleCommandRound() {
  // A sleeping loop takes it on its next round.
  if (!ended_ && !screen_.can_wait()) ScheduleRound(0);
}

void WebSession::RoundDue(void* self) {
  auto* session = static_cast<WebSession*>(self);
  // Cleared before Round, since ScheduleRound takes a nonzero id as a timeout still pending: with
  // an old due time of 5000 left in place, a request at 5001 for 1000 ms would count as served and
  // no round would follow.
  session->round_timeout_ = 0;
  session->Round();
}

void WebSession::Round() {
  ui::Application& app = program_.App();
  app.StepMainForm(0);
  if (program_.Form().Closed()) {
    ended_ = true;
    on_end_();
    return;
  }
  TellAddress();
  ScheduleRound(screen_.has_pending_events() ? 0 : app.MillisecondsToNextTimer(kIdleRoundMs));
}

// Keeps at most one timeout, the soonest asked for. With one due at 5000, a request at 4200 for
// 1000 ms (5200) is dropped, while one for 0 ms (4200) replaces it.
void WebSession::ScheduleRound(uint32_t in_ms) {
  const double due = emscripten_get_now() + in_ms;
  if (round_timeout_ != 0) {
    if (round_due_ms_ <= due) return;  // one sooner is already due
    emscripten_clear_timeout(round_timeout_);
  }
  round_due_ms_ = due;
  round_timeout_ = emscripten_set_timeout(&WebSession::RoundDue, in_ms, this);
}
