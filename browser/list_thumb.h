#pragma once

#include <cstdint>

// The entry list's scroll bar thumb and its relation to ListTop, the number of
// the first of the eight shown entries. The thumb stands at the top of its
// track for the first entry and at the bottom once the last entry is on the
// last shown line.
namespace list_thumb {

// Lines the entry list shows at a time.
inline constexpr int32_t kShownLines = 8;
// The thumb's top row moves between these client rows; its travel is 84 pixels.
inline constexpr int32_t kTopmost = 166;
inline constexpr int32_t kTravel = 84;
inline constexpr int32_t kBottommost = kTopmost + kTravel;

// ListTop for a thumb top within kTopmost … kBottommost and a list of more
// than kShownLines entries: 0 at the top, count − 8 at the bottom. The fraction
// of the travel is worked out in the x87 extended format and stored as a
// double percentage, and ListTop is the nearest whole number to
// (count − 8) ÷ 100 × percentage, again in the extended format; this decides
// the line where the exact value lies on a half, identically on every machine.
int32_t ListTopForThumb(int32_t thumb_top, int32_t count);

// The thumb top for ListTop within 0 … count − 8, for a list of more than
// kShownLines entries: ListTop ÷ (count − 8) as a percentage, times 0.84
// pixels per percent, rounded to the nearest row (ties to even), each step in
// plain double arithmetic.
int32_t ThumbForListTop(int32_t list_top, int32_t count);

}  // namespace list_thumb
