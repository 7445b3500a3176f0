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

void Timer::SetResting(bool resting) {
  if (resting == resting_) return;
  resting_ = resting;
  if (resting_ || interval_ == 0) return;
  // Signed, so that a deadline across the 2^32 wrap compares right.
  const int32_t overdue = static_cast<int32_t>(form_.App().System().GetTickCount() - deadline_);
  if (overdue > 0) deadline_ += (static_cast<uint32_t>(overdue) + interval_ - 1) / interval_ * interval_;
}

void Timer::Fire(uint32_t now) {
  deadline_ = now + interval_;
  if (OnTimer) form_.App().Guard(OnTimer);
}

}  // namespace ui
