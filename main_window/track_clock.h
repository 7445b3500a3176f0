#pragma once

#include <cstdint>

// The jukebox's track clock: when the current track started (or was last
// resumed or replayed), how long it still owes, and whether it is paused. The
// player engine moves on to the next item once the owed time has passed.
// Every sum is unsigned and modulo 2^32, so the clock stays right when the
// system's tick counter wraps after 49.7 days.
class TrackClock {
 public:
  uint32_t TrackStartTick() const { return track_start_tick_; }
  uint32_t TrackDurationMs() const { return track_duration_ms_; }
  bool Paused() const { return paused_; }

  // A track started at `now` and plays for play_time_ms. A pause stays as it
  // was: the pause button, not a new track, ends it.
  void Start(uint32_t now, uint32_t play_time_ms) {
    track_start_tick_ = now;
    track_duration_ms_ = play_time_ms;
  }

  // The same track from its beginning at `now`, owing what it owed before:
  // after a pause that is the rest of that pass.
  void Replay(uint32_t now) { track_start_tick_ = now; }

  // What is owed becomes what the play time has left. A pause after the play
  // time ran out owes nothing, so the resume goes straight on to the next item.
  void Pause(uint32_t now) {
    paused_ = true;
    const uint32_t played = now - track_start_tick_;
    track_duration_ms_ = played < track_duration_ms_ ? track_duration_ms_ - played : 0;
  }

  void Resume(uint32_t now) {
    track_start_tick_ = now;
    paused_ = false;
  }

  bool PlayTimeIsUp(uint32_t now) const { return now - track_start_tick_ >= track_duration_ms_; }

  // What is still owed at `now`: 0 once the play time is up.
  uint32_t TimeLeftMs(uint32_t now) const {
    return PlayTimeIsUp(now) ? 0 : track_duration_ms_ - (now - track_start_tick_);
  }

 private:
  uint32_t track_start_tick_ = 0;
  uint32_t track_duration_ms_ = 0;
  bool paused_ = false;
};
