// The integer emulation of the x87 extended format.
#include "platform/ui/extended_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/platform/ui/long_double_reference.h"

namespace {

using ui::ExtendedFloat;


// Each expected value fits a double exactly, so any difference is an error of the arithmetic. 217
// / 434 is exactly one half, giving 50 after the multiplication, and 65536 × 65536 is 2^32, one
// more than 32 bits hold.
TEST(ExtendedFloat, HoldsIntegersAndShortFractionsExactly) {
  struct Case {
    ExtendedFloat value;
    double expected;
  };
  const Case cases[] = {
      {ExtendedFloat(), 0.0},
      {ExtendedFloat::FromInteger(1), 1.0},
      {ExtendedFloat::FromInteger(4294967295u), 4294967295.0},
      {ExtendedFloat::Quotient(0, 434), 0.0},
      {ExtendedFloat::Quotient(434, 434), 1.0},
      {ExtendedFloat::Quotient(3, 4), 0.75},
      {ExtendedFloat::Quotient(1, 1024), 1.0 / 1024},
      {ExtendedFloat::Quotient(217, 434) * ExtendedFloat::FromInteger(100), 50.0},
      {ExtendedFloat::FromInteger(65536) * ExtendedFloat::FromInteger(65536), 4294967296.0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.RoundedToDouble().ToDouble(), c.expected);
}

// Halves go to the even neighbour: 1/2 to 0, 3/2 and 5/2 both to 2, 7/2 to 4. The same holds at
// the top of the range, where 2147483647.5 goes up to 2147483648 and 2147483646.5 goes down to
// 2147483646.
TEST(ExtendedFloat, RoundsToAWholeNumberWithTiesToEven) {
  struct Case {
    uint32_t numerator, denominator;
    int64_t expected;
  };
  const Case cases[] = {
      {1, 4, 0}, {1, 2, 0}, {3, 4, 1}, {2, 3, 1}, {3, 2, 2}, {5, 2, 2}, {7, 2, 4},
      {4294967295u, 2, 2147483648}, {4294967293u, 2, 2147483646}, {1, 4294967295u, 0}, {1000, 1, 1000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtendedFloat::Quotient(c.numerator, c.denominator).RoundToInteger(), c.expected)
        << c.numerator << " / " << c.denominator;
  }
}

TEST(ExtendedFloat, RoundingToADoubleCarriesIntoTheNextPowerOfTwo) {
  // (1 - 2^-30) × (1 + 2^-30) = 1 - 2^-60, which is nearer to 1 than to any
  // double below it.
  const ExtendedFloat below = ExtendedFloat::Quotient((1u << 30) - 1, 1u << 30);
  // The product is sixty one-bits, which the 64-bit significand holds exactly. Cutting it to a
  // double's 53 bits carries through all of them, so the exponent must go up by one.
  const ExtendedFloat above = ExtendedFloat::Quotient((1u << 30) + 1, 1u << 30);
  EXPECT_EQ((below * above).RoundedToDouble().ToDouble(), 1.0);
}

TEST(ExtendedFloat, MatchesLongDoubleOperationByOperation) {
  if (!long_double_reference::Available()) GTEST_SKIP() << "long double is not the x87 extended format here";
  // A fixed seed makes a failure repeat with the same numbers.
  std::mt19937 random(434);
  // Both ranges start at 1, so no denominator is zero.
  std::uniform_int_distribution<uint32_t> any(1, 0xFFFFFFFFu);
  std::uniform_int_distribution<uint32_t> small(1, 1000);
  for (int i = 0; i < 100000; ++i) {
    // Small denominators as the conversion uses, and any.
    const uint32_t n1 = any(random), d1 = i % 2 == 0 ? small(random) : any(random);
    const uint32_t n2 = small(random), d2 = any(random);
    const ExtendedFloat a = ExtendedFloat::Quotient(n1, d1);
    const ExtendedFloat b = ExtendedFloat::Quotient(n2, d2);
    // A 32-bit integer converts to long double exactly, so the division is the only step that
    // rounds.
    const long double la = static_cast<long double>(n1) / d1;
    const long double lb = static_cast<long double>(n2) / d2;
    ASSERT_EQ(a.RoundedToDouble().ToDouble(), static_cast<double>(la)) << n1 << " / " << d1;
    // The reference rounds twice, the product to 64 bits and then the cast to 53. The emulation
    // must do the same, as a single rounding can differ in the last bit.
    ASSERT_EQ((a * b).RoundedToDouble().ToDouble(), static_cast<double>(la * lb))
        << n1 << " / " << d1 << " × " << n2 << " / " << d2;
    // Keeps the cast to int64_t within its range. std::rint follows the current rounding mode, by
    // default ties to even, as RoundToInteger does.
    if (la * lb < 0x1p62L) {
      ASSERT_EQ((a * b).RoundToInteger(), static_cast<int64_t>(std::rint(la * lb)))
          << n1 << " / " << d1 << " × " << n2 << " / " << d2;
    }
  }
}

}  // namespace
