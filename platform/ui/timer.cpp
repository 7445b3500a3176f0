#include "platform/ui/timer.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

Timer::Timer(Form& form, std::string name) : form_(form), name_(std::move(name)) {}

void Timer::SetInterval(uint32_t ms) {
  interval_ = ms;
  if (enabled_) deadline_ = first_beat_ = form_.App().System().GetTickCount() + interval_;
}

void Timer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) deadline_ = first_beat_ = form_.App().System().GetTickCount() + interval_;
}

void Timer::SetResting(bool resting) {
  if (resting == resting_) return;
  resting_ = resting;
  if (!resting_) TickFirstOnBeatFrom(form_.App().System().GetTickCount());
}

void Timer::TickFirstOnBeatFrom(uint32_t tick) {
  if (interval_ == 0) return;
  // Signed differences throughout, so that ticks across the 2^32 wrap
  // compare right.
  const uint32_t now = form_.App().System().GetTickCount();
  if (static_cast<int32_t>(tick - now) < 0) tick = now;
  if (static_cast<int32_t>(first_beat_ - tick) > 0) tick = first_beat_;
  const int32_t ahead = static_cast<int32_t>(tick - deadline_);
  if (ahead > 0) {
    deadline_ += (static_cast<uint32_t>(ahead) + interval_ - 1) / interval_ * interval_;
  } else {
    deadline_ -= static_cast<uint32_t>(-static_cast<int64_t>(ahead)) / interval_ * interval_;
  }
}

void Timer::Fire(uint32_t now) {
  deadline_ = first_beat_ = now + interval_;
  if (OnTimer) form_.App().Guard(OnTimer);
}

}  // namespace ui
