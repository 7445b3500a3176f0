#include "platform/ui/timer.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

Timer::Timer(Form& form, std::string name) : form_(form), name_(std::move(name)) {}

void Timer::SetInterval(uint32_t ms) {
  interval_ = ms;
  if (enabled_) deadline_ = form_.App().System().GetTickCount() + interval_;
}

void Timer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) deadline_ = form_.App().System().GetTickCount() + interval_;
}

void Timer::Fire(uint32_t now) {
  deadline_ = now + interval_;
  if (OnTimer) form_.App().Guard(OnTimer);
}

}  // namespace ui
