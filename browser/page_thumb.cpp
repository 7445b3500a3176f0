#include "browser/page_thumb.h"

#include <cmath>
#include <cstdlib>

#include "browser/extended_float.h"

namespace page_thumb {

namespace {

constexpr uint32_t kPercent = 100;
// The double nearest to 4.34, which lies just below it: a thumb position that
// is exactly on a half pixel therefore rounds down unless the quotient before
// it was rounded up.
constexpr double kPixelsPerPercent = 4.34;

uint32_t Magnitude(int32_t value) {
  return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

}  // namespace

int32_t OffsetForThumb(int32_t thumb_top, int32_t range) {
  const auto travelled = static_cast<uint32_t>(thumb_top - kTopmost);
  const ExtendedFloat percentage =
      (ExtendedFloat::Quotient(travelled, kTravel) * ExtendedFloat::FromInteger(kPercent)).RoundedToDouble();
  const ExtendedFloat distance = ExtendedFloat::Quotient(Magnitude(range), kPercent) * percentage;
  return static_cast<int32_t>(-distance.RoundToInteger());
}

int32_t ThumbForOffset(int32_t offset, int32_t range) {
  if (range == 0) return kTopmost;
  // One rounding after each step, in this order; the pixel where the exact
  // value lies on a half depends on it.
  double position = static_cast<double>(Magnitude(offset)) / static_cast<double>(Magnitude(range));
  position = position * kPercent;
  position = position * kPixelsPerPercent;
  return static_cast<int32_t>(std::nearbyint(position)) + kTopmost;
}

}  // namespace page_thumb
