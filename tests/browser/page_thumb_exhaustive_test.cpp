// Every thumb row against every scroll range up to 40,000 pixels: the integer
// emulation of the extended format gives the pixel long double gives.
#include <gtest/gtest.h>

#include "tests/browser/thumb_conversions.h"
#include "tests/platform/ui/long_double_reference.h"

namespace {

constexpr int32_t kLongestRange = 40000;

TEST(OffsetForThumb, MatchesLongDoubleForEveryThumbRowAndRange) {
  if (!long_double_reference::Available()) GTEST_SKIP() << "long double is not the x87 extended format here";
  int mismatches = 0;
  for (int32_t top = page_thumb::kTopmost; top <= page_thumb::kBottommost; ++top) {
    for (int32_t range = 0; range >= -kLongestRange; --range) {
      const int32_t expected = long_double_reference::OffsetForThumb(top, range);
      const int32_t actual = page_thumb::OffsetForThumb(top, range);
      if (actual != expected && ++mismatches <= 10) {
        ADD_FAILURE() << "thumb " << top << ", range " << range << ": " << actual << " instead of " << expected;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
