// The conversions between the page thumb's top and the page offset.
#include "tests/browser/thumb_conversions.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/platform/ui/long_double_reference.h"

namespace {

struct Case {
  int32_t from;
  int32_t range;
  int32_t to;
};

TEST(OffsetForThumb, SpansTheRangeOverTheTravelAndDecidesHalvesAsTheExtendedFormatDoes) {
  const Case cases[] = {
      {178, -1000, 0},
      {612, -1000, -1000},
      {395, -1000, -500},
      {269, -1000, -210},  // 209.677…
      // Exactly on a half: 0.5 and 1.5 both come out one pixel further, which
      // the rounding of the steps decides, not exact arithmetic.
      {209, -7, -1},
      {209, -21, -2},
      // A page shorter than the viewer: the offset is still never positive.
      {612, 73, -73},
      {395, 73, -36},  // 36.5 goes to the even 36
      // A page exactly as high as the viewer stays in place.
      {178, 0, 0},
      {395, 0, 0},
      {612, 0, 0},
      {612, -2000000000, -2000000000},
      {612, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(page_thumb::OffsetForThumb(c.from, c.range), c.to) << "thumb " << c.from << ", range " << c.range;
  }
}

TEST(ThumbForOffset, SpansTheTravelOverTheRangeInPlainDoubles) {
  const Case cases[] = {
      {0, -1000, 178},
      {-1000, -1000, 612},
      {-500, -1000, 395},
      {-210, -1000, 269},
      {-290, -1000, 304},
      // Exactly on a half: 15.5 goes down (4.34 is stored just below 4.34),
      // 122.5 goes up (the quotient before it was rounded up).
      {-1, -28, 193},
      {-35, -124, 301},
      // A page as high as the viewer: the thumb stays at its top.
      {0, 0, 178},
      // A page shorter than the viewer moved down to the viewer's bottom.
      {73, 73, 612},
      {0, 73, 178},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(page_thumb::ThumbForOffset(c.from, c.range), c.to) << "offset " << c.from << ", range " << c.range;
  }
}

TEST(PageThumb, ADraggedThumbComesBackToItsRowFromThePageOffset) {
  // With a range at least as long as the travel, each thumb row has a page
  // offset of its own, so converting back gives the same row.
  for (int32_t range : {-434, -1000, -4321, -29527}) {
    for (int32_t top = page_thumb::kTopmost; top <= page_thumb::kBottommost; ++top) {
      EXPECT_EQ(page_thumb::ThumbForOffset(page_thumb::OffsetForThumb(top, range), range), top)
          << "thumb " << top << ", range " << range;
    }
  }
}

TEST(OffsetForThumb, MatchesLongDoubleOnTallPages) {
  if (!long_double_reference::Available()) GTEST_SKIP() << "long double is not the x87 extended format here";
  std::mt19937 random(20050101);
  std::uniform_int_distribution<int32_t> any_range(std::numeric_limits<int32_t>::min() + 1, 0);
  std::uniform_int_distribution<int32_t> any_top(page_thumb::kTopmost, page_thumb::kBottommost);
  for (int i = 0; i < 200000; ++i) {
    const int32_t range = any_range(random);
    const int32_t top = any_top(random);
    ASSERT_EQ(page_thumb::OffsetForThumb(top, range), long_double_reference::OffsetForThumb(top, range))
        << "thumb " << top << ", range " << range;
  }
}

}  // namespace
