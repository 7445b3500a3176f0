#pragma once

#include <cstdint>

// The page scroll bar's thumb and its relation to the page offset (the page's
// top within the viewer: 0 shows the page from its top, negative values show
// it scrolled toward its end). The range is the viewer's height minus the
// page's height: negative for a page taller than the viewer, positive for a
// shorter one. Both conversions use its absolute value.
namespace page_thumb {

// The thumb's top row moves between these client rows; its travel is 434 pixels.
inline constexpr int32_t kTopmost = 178;
inline constexpr int32_t kTravel = 434;
inline constexpr int32_t kBottommost = kTopmost + kTravel;

// The page offset for a thumb top within kTopmost … kBottommost: never
// positive, 0 at the top and -|range| at the bottom. The fraction of the travel
// is worked out in the x87 extended format and stored as a double percentage,
// and the offset is the nearest whole number to -(|range| ÷ 100 × percentage),
// again in the extended format; this decides the pixel where the exact value
// lies on a half, identically on every machine.
int32_t OffsetForThumb(int32_t thumb_top, int32_t range);

// The thumb top for a page offset: |offset| ÷ |range| as a percentage, times
// 4.34 pixels per percent, rounded to the nearest row (ties to even), each
// step in plain double arithmetic. A range of 0 puts the thumb at its top.
// Not clamped: an offset between 0 and the range lands within the travel.
int32_t ThumbForOffset(int32_t offset, int32_t range);

}  // namespace page_thumb
