#include "platform/ui/scroll_thumb.h"

#include <cmath>

#include "platform/ui/extended_float.h"

namespace ui {

namespace {

constexpr uint32_t kPercent = 100;

}  // namespace

int64_t ScrollThumb::PositionForTop(int32_t top, uint32_t span) const {
  const auto travelled = static_cast<uint32_t>(top - track_.topmost);
  const auto travel = static_cast<uint32_t>(track_.travel);
  const ExtendedFloat percentage =
      (ExtendedFloat::Quotient(travelled, travel) * ExtendedFloat::FromInteger(kPercent)).RoundedToDouble();
  return (ExtendedFloat::Quotient(span, kPercent) * percentage).RoundToInteger();
}

int32_t ScrollThumb::TopForPosition(uint32_t position, uint32_t span) const {
  if (span == 0) return track_.topmost;
  // The double nearest to the travel's hundredth (for a travel of 84, the
  // double nearest to 0.84, which lies just below it): a thumb position that
  // is exactly on a half pixel therefore rounds down unless the quotient
  // before it was rounded up.
  const double pixels_per_percent = static_cast<double>(track_.travel) / kPercent;
  // One rounding after each step, in this order; the row where the exact
  // value lies on a half depends on it.
  double row = static_cast<double>(position) / static_cast<double>(span);
  row = row * kPercent;
  row = row * pixels_per_percent;
  return static_cast<int32_t>(std::nearbyint(row)) + track_.topmost;
}

}  // namespace ui
