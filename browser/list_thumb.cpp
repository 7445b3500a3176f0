#include "browser/list_thumb.h"

#include <cmath>

#include "browser/extended_float.h"

namespace list_thumb {

namespace {

constexpr uint32_t kPercent = 100;
// The double nearest to 0.84, which lies just below it: a thumb position that
// is exactly on a half pixel therefore rounds down unless the quotient before
// it was rounded up.
constexpr double kPixelsPerPercent = 0.84;

}  // namespace

int32_t ListTopForThumb(int32_t thumb_top, int32_t count) {
  const auto travelled = static_cast<uint32_t>(thumb_top - kTopmost);
  const auto scrollable = static_cast<uint32_t>(count - kShownLines);
  const ExtendedFloat percentage =
      (ExtendedFloat::Quotient(travelled, kTravel) * ExtendedFloat::FromInteger(kPercent)).RoundedToDouble();
  const ExtendedFloat line = ExtendedFloat::Quotient(scrollable, kPercent) * percentage;
  return static_cast<int32_t>(line.RoundToInteger());
}

int32_t ThumbForListTop(int32_t list_top, int32_t count) {
  // One rounding after each step, in this order; the row where the exact
  // value lies on a half depends on it.
  double position = static_cast<double>(list_top) / static_cast<double>(count - kShownLines);
  position = position * kPercent;
  position = position * kPixelsPerPercent;
  return static_cast<int32_t>(std::nearbyint(position)) + kTopmost;
}

}  // namespace list_thumb
