#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/control.h"

namespace ui {

class Form;

// A periodic tick delivered on the UI thread. The first tick comes one
// interval after the timer is switched on; switching on a timer that is on
// changes nothing (its period is not restarted); a late timer ticks once,
// never several times to catch up.
class Timer {
 public:
  Timer(Form& form, std::string name);

  const std::string& Name() const { return name_; }
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // A resting timer keeps its beat but neither fires nor wakes the loop; when
  // it rests no more, it next fires where its beat falls, as if it had ticked
  // all along with nothing to do. For a timer whose ticks would do nothing for
  // a while: the idle program then sleeps.
  void SetResting(bool resting);
  // Moves the next tick to the first of its beats at or after `tick`, or
  // after now if that is later, earlier or later than it stood but never
  // to the beat it has just ticked on: for a timer whose ticks before `tick`
  // would do nothing. Its beats stay where those of a timer ticking all
  // along would be. A `tick` more than 2^31 ms ahead counts as now.
  void TickFirstOnBeatFrom(uint32_t tick);
  // Enabled, with an interval, and not resting: the loop wakes for it.
  bool Ticking() const { return enabled_ && interval_ != 0 && !resting_; }

  // When the next tick is due, in ticks of the system clock (valid while on).
  uint32_t Deadline() const { return deadline_; }
  // Called by the scheduler when the deadline has passed at `now`: runs the
  // handler once and sets the next deadline one interval after `now`.
  void Fire(uint32_t now);

  NotifyHandler OnTimer;

 private:
  Form& form_;
  std::string name_;
  uint32_t interval_ = 1000;
  bool enabled_ = false;
  bool resting_ = false;
  uint32_t deadline_ = 0;
  // One interval after it was last switched on or ticked: its first beat
  // from then, the earliest its next tick may come.
  uint32_t first_beat_ = 0;
  // When it last began to rest.
  uint32_t rest_began_ = 0;

  // Brings a deadline and first beat left behind by a rest up to `now`.
  void Reanchor(uint32_t now);
};

}  // namespace ui
