#include "tests/browser/thumb_conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using list_thumb::ListTopForThumb;
using list_thumb::ThumbForListTop;

// The conversion as the x87 unit computes it: each step in long double, the
// percentage stored as a double. Meaningful only where long double has a
// 64-bit significand.
int32_t ListTopOnX87(int32_t thumb_top, int32_t count) {
  const long double fraction = static_cast<long double>(thumb_top - 166) / 84.0L;
  const long double percent_extended = fraction * 100.0L;
  const double percentage = static_cast<double>(percent_extended);
  const long double line = static_cast<long double>(count - 8) / 100.0L * static_cast<long double>(percentage);
  return static_cast<int32_t>(std::nearbyint(line));
}

TEST(ListThumb, MatchesTheExtendedFormatForEveryThumbTopAndCount) {
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "long double is not the x87 format here";
  int differences = 0;
  for (int32_t count = 9; count <= 5000; ++count) {
    for (int32_t top = 166; top <= 250; ++top) {
      if (ListTopForThumb(top, count) != ListTopOnX87(top, count)) {
        if (++differences < 10) ADD_FAILURE() << "thumb " << top << ", " << count << " entries";
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

// Away from the halves both conversions give the nearest whole number of the
// exact value, and they stay within their ranges.
TEST(ListThumb, BothConversionsAreWithinHalfALineOrRowOfTheExactValue) {
  for (int32_t count = 9; count <= 2000; ++count) {
    const int32_t scrollable = count - 8;
    for (int32_t top = 166; top <= 250; ++top) {
      const double exact = static_cast<double>(scrollable) * (top - 166) / 84.0;
      const int32_t line = ListTopForThumb(top, count);
      ASSERT_LE(std::fabs(line - exact), 0.5) << top << ", " << count;
      ASSERT_GE(line, 0);
      ASSERT_LE(line, scrollable);
    }
    if (count <= 10) continue;
    for (int32_t line = 0; line <= scrollable; ++line) {
      const double exact = 84.0 * line / scrollable;
      const int32_t top = ThumbForListTop(line, count);
      ASSERT_LE(std::fabs(top - 166 - exact), 0.5) << line << ", " << count;
    }
  }
}

TEST(ListThumb, TheEndsMeetTheEnds) {
  for (int32_t count : {9, 10, 11, 20, 32, 1000}) {
    EXPECT_EQ(ListTopForThumb(166, count), 0) << count;
    EXPECT_EQ(ListTopForThumb(250, count), count - 8) << count;
    if (count <= 10) continue;
    EXPECT_EQ(ThumbForListTop(0, count), 166) << count;
    EXPECT_EQ(ThumbForListTop(count - 8, count), 250) << count;
  }
}

// Where the exact value lies on a half, the rounding of the steps decides.
TEST(ListThumb, HalvesGoWhereTheStepsTakeThem) {
  struct ToTop {
    int32_t thumb;
    int32_t count;
    int32_t list_top;
  } to_top[] = {
      {180, 11, 1},  // exactly 0.5: the extended steps land just above it
      {208, 9, 0},   // exactly 0.5, to the even 0
      {209, 9, 1},
      {208, 20, 6},
      {250, 20, 12},
  };
  for (const ToTop& c : to_top) EXPECT_EQ(ListTopForThumb(c.thumb, c.count), c.list_top) << c.thumb << ", " << c.count;

  struct ToThumb {
    int32_t list_top;
    int32_t count;
    int32_t thumb;
  } to_thumb[] = {
      {1, 32, 169},  // exactly 3.5: 0.84 is stored just below it
      {6, 20, 208},
      {1, 11, 194},
      {2, 11, 222},
  };
  for (const ToThumb& c : to_thumb) {
    EXPECT_EQ(ThumbForListTop(c.list_top, c.count), c.thumb) << c.list_top << ", " << c.count;
  }
}

TEST(ListThumb, NineAndTenEntriesSplitTheTravel) {
  for (int32_t top = 166; top <= 250; ++top) {
    EXPECT_EQ(ListTopForThumb(top, 9), top <= 208 ? 0 : 1) << top;
    // 10 entries: halves at 187 and 229, exactly 0.5 and 1.5 away from 0.
    const int32_t expected_ten = top < 187 ? 0 : top > 229 ? 2 : 1;
    if (top != 187 && top != 229) {
      EXPECT_EQ(ListTopForThumb(top, 10), expected_ten) << top;
    }
  }
}

}  // namespace
