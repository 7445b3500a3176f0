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
  const uint32_t now = form_.App().System().GetTickCount();
  if (resting_) {
    rest_began_ = now;
    return;
  }
  Reanchor(now);
  TickFirstOnBeatFrom(now);
}

void Timer::Reanchor(uint32_t now) {
  // Nothing looked at the deadline while the timer rested. A rest of 2^31 ms
  // or more (a jukebox stopped for a month) would leave it so far back that
  // the signed comparisons took it for a moment far ahead; it is brought up
  // to now, on its beat, counting from when the rest began. A rest longer
  // than the clock's whole round (49.7 days) cannot be told from a shorter
  // one: the beat may then shift, but the deadline still lands within one
  // interval from now.
  if (interval_ == 0) return;
  const int64_t rested = now - rest_began_;
  const int64_t deadline_from_now = static_cast<int32_t>(deadline_ - rest_began_) - rested;
  if (deadline_from_now < 0) {
    const int64_t interval = interval_;
    deadline_ = now + static_cast<uint32_t>((deadline_from_now % interval + interval) % interval);
  }
  if (static_cast<int32_t>(first_beat_ - rest_began_) - rested < 0) first_beat_ = now;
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
