#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

// The thumb-to-offset conversion written directly in long double, which is the
// x87 extended format on x86 Linux: the reference the integer emulation must
// match. Meaningful only where long double has a 64-bit significand.
namespace long_double_reference {

inline bool Available() { return std::numeric_limits<long double>::digits == 64; }

inline int32_t OffsetForThumb(int32_t thumb_top, int32_t range) {
  const long double fraction = static_cast<long double>(thumb_top - 178) / 434;
  const double percentage = static_cast<double>(fraction * 100);
  const long double distance = static_cast<long double>(std::llabs(range)) / 100 * percentage;
  return static_cast<int32_t>(std::rint(-distance));
}

}  // namespace long_double_reference
