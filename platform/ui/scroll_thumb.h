#pragma once

#include <algorithm>
#include <cstdint>

namespace ui {

// Where a scroll bar's thumb moves: the client row of its top at the start of
// the track, and how many rows further down it can go.
struct ThumbTrack {
  int32_t topmost = 0;
  int32_t travel = 0;

  constexpr int32_t bottommost() const { return topmost + travel; }
};

// A scroll bar's thumb: its track, whether it is being dragged and by which of
// its rows, and the two conversions between the thumb's top and a scroll
// position within a span (0 at the track's top, the span at its bottom).
// The thumb's picture is a control of the window; this object only says where
// that picture belongs.
class ScrollThumb {
 public:
  explicit constexpr ScrollThumb(ThumbTrack track) : track_(track) {}

  const ThumbTrack& Track() const { return track_; }

  // A press on the thumb's row grab_y starts a drag; the release ends it.
  void Grab(int32_t grab_y) {
    grab_y_ = grab_y;
    dragging_ = true;
  }
  void Release() { dragging_ = false; }
  bool Dragging() const { return dragging_; }
  int32_t GrabY() const { return grab_y_; }

  // The thumb top that keeps the grabbed row under the pointer's client row,
  // within the track.
  int32_t TopUnderPointer(int32_t pointer_y) const {
    return std::clamp(pointer_y - grab_y_, track_.topmost, track_.bottommost());
  }

  // The scroll position for a thumb top within the track: 0 at the top, the
  // span at the bottom. The fraction of the travel is worked out in the x87
  // extended format and stored as a double percentage, and the position is
  // the nearest whole number to span ÷ 100 × percentage, again in the
  // extended format; this decides the position where the exact value lies on
  // a half, identically on every machine.
  int64_t PositionForTop(int32_t top, uint32_t span) const;

  // The thumb top for a scroll position: position ÷ span as a percentage,
  // times the travel's hundredth in pixels per percent, rounded to the
  // nearest row (ties to even), each step in plain double arithmetic. A span
  // of 0 puts the thumb at the track's top. Not clamped: a position between 0
  // and the span lands within the track.
  int32_t TopForPosition(uint32_t position, uint32_t span) const;

 private:
  ThumbTrack track_;
  bool dragging_ = false;
  int32_t grab_y_ = 0;
};

}  // namespace ui
