#pragma once

#include <cstdint>

#include "main_window/form1.h"
#include "platform/ui/scroll_thumb.h"

// The two thumbs' conversions as the entry list and the page viewer make them
// through their scroll thumbs: the list's span is the entries beyond the eight
// shown; the page's is the scroll range's magnitude, and its offset is never
// positive.
namespace list_thumb {

inline int32_t ListTopForThumb(int32_t thumb_top, int32_t count) {
  const auto span = static_cast<uint32_t>(count - kListShownLines);
  return static_cast<int32_t>(ui::ScrollThumb(kListThumbTrack).PositionForTop(thumb_top, span));
}

inline int32_t ThumbForListTop(int32_t list_top, int32_t count) {
  const auto span = static_cast<uint32_t>(count - kListShownLines);
  return ui::ScrollThumb(kListThumbTrack).TopForPosition(static_cast<uint32_t>(list_top), span);
}

}  // namespace list_thumb

namespace page_thumb {

inline constexpr int32_t kTopmost = kPageThumbTrack.topmost;
inline constexpr int32_t kBottommost = kPageThumbTrack.bottommost();

inline uint32_t Magnitude(int32_t value) {
  return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

inline int32_t OffsetForThumb(int32_t thumb_top, int32_t range) {
  return static_cast<int32_t>(-ui::ScrollThumb(kPageThumbTrack).PositionForTop(thumb_top, Magnitude(range)));
}

inline int32_t ThumbForOffset(int32_t offset, int32_t range) {
  return ui::ScrollThumb(kPageThumbTrack).TopForPosition(Magnitude(offset), Magnitude(range));
}

}  // namespace page_thumb
