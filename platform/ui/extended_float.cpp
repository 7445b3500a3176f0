#include "platform/ui/extended_float.h"

#include <cmath>

namespace ui {

namespace {

constexpr int kHalfBits = 32;
constexpr uint64_t kHalfMask = 0xFFFFFFFFu;
constexpr int kWordBits = 64;

// Bits needed to write the number; 0 for zero.
int BitLength(uint64_t x) {
  int n = 0;
  while (x != 0) {
    x >>= 1;
    ++n;
  }
  return n;
}

}  // namespace

ExtendedFloat ExtendedFloat::FromInteger(uint32_t value) {
  if (value == 0) return ExtendedFloat();
  return Round(Wide{0, value}, 0, false, kExtendedBits);
}

ExtendedFloat ExtendedFloat::Quotient(uint32_t numerator, uint32_t denominator) {
  if (numerator == 0) return ExtendedFloat();
  // Long division of numerator × 2^96 in 32-bit digits. With both operands
  // below 2^32 the quotient is at least 2^64, so it always carries a guard bit
  // below the 64 kept ones; the remainder tells whether anything lies beyond.
  const uint32_t dividend[4] = {numerator, 0, 0, 0};
  uint64_t quotient[4] = {};
  uint64_t remainder = 0;
  for (int i = 0; i < 4; ++i) {
    const uint64_t current = (remainder << kHalfBits) | dividend[i];
    quotient[i] = current / denominator;
    remainder = current % denominator;
  }
  const Wide exact{(quotient[0] << kHalfBits) | quotient[1], (quotient[2] << kHalfBits) | quotient[3]};
  constexpr int kScale = -96;
  return Round(exact, kScale, remainder != 0, kExtendedBits);
}

ExtendedFloat ExtendedFloat::operator*(const ExtendedFloat& other) const {
  if (IsZero() || other.IsZero()) return ExtendedFloat();
  // The exact 128-bit product from four 32 × 32-bit partial products.
  const uint64_t a0 = significand_ & kHalfMask, a1 = significand_ >> kHalfBits;
  const uint64_t b0 = other.significand_ & kHalfMask, b1 = other.significand_ >> kHalfBits;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t middle = (p00 >> kHalfBits) + (p01 & kHalfMask) + (p10 & kHalfMask);
  const Wide exact{p11 + (p01 >> kHalfBits) + (p10 >> kHalfBits) + (middle >> kHalfBits),
                   (middle << kHalfBits) | (p00 & kHalfMask)};
  return Round(exact, exponent_ + other.exponent_, false, kExtendedBits);
}

ExtendedFloat ExtendedFloat::RoundedToDouble() const {
  if (IsZero()) return ExtendedFloat();
  return Round(Wide{0, significand_}, exponent_, false, kDoubleBits);
}

int64_t ExtendedFloat::RoundToInteger() const {
  if (IsZero()) return 0;
  // Below 2^62 with the top bit of the significand set means a negative
  // exponent: the binary point lies inside or above the significand.
  const int fraction_bits = -exponent_;
  if (fraction_bits > kWordBits) return 0;  // below one half
  if (fraction_bits == kWordBits) {
    // Between one half and one: exactly one half goes to the even 0.
    return significand_ > (uint64_t{1} << (kWordBits - 1)) ? 1 : 0;
  }
  const uint64_t whole = significand_ >> fraction_bits;
  const uint64_t fraction = significand_ & ((uint64_t{1} << fraction_bits) - 1);
  const uint64_t half = uint64_t{1} << (fraction_bits - 1);
  const bool up = fraction > half || (fraction == half && (whole & 1) != 0);
  return static_cast<int64_t>(whole + (up ? 1 : 0));
}

double ExtendedFloat::ToDouble() const { return std::ldexp(static_cast<double>(significand_), exponent_); }

ExtendedFloat ExtendedFloat::Round(Wide value, int exponent, bool inexact, int bits) {
  ExtendedFloat result;
  const int length = value.high != 0 ? kWordBits + BitLength(value.high) : BitLength(value.low);
  if (length == 0) return result;
  if (length <= bits) {
    // Exact: only normalise, so that the top bit of the significand is set.
    result.significand_ = value.low << (kWordBits - length);
    result.exponent_ = exponent - (kWordBits - length);
    return result;
  }

  int dropped = length - bits;
  // The kept bits, the first dropped bit (the guard) and whether anything
  // below the guard is non-zero.
  uint64_t kept;
  bool guard;
  bool below;
  if (dropped >= kWordBits) {
    const int shift = dropped - kWordBits;
    kept = shift == 0 ? value.high : value.high >> shift;
    guard = dropped == kWordBits ? (value.low >> (kWordBits - 1)) & 1 : (value.high >> (shift - 1)) & 1;
    const uint64_t high_below = shift <= 1 ? 0 : value.high & ((uint64_t{1} << (shift - 1)) - 1);
    const uint64_t low_below = dropped == kWordBits ? value.low & ~(uint64_t{1} << (kWordBits - 1)) : value.low;
    below = high_below != 0 || low_below != 0;
  } else {
    kept = (value.low >> dropped) | (value.high << (kWordBits - dropped));
    guard = (value.low >> (dropped - 1)) & 1;
    below = dropped > 1 && (value.low & ((uint64_t{1} << (dropped - 1)) - 1)) != 0;
  }
  below = below || inexact;

  if (guard && (below || (kept & 1) != 0)) {
    const uint64_t all_ones = bits == kWordBits ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    if (kept == all_ones) {
      // Rounding up carried into a new top bit.
      kept = uint64_t{1} << (bits - 1);
      ++dropped;
    } else {
      ++kept;
    }
  }
  result.significand_ = kept << (kWordBits - bits);
  result.exponent_ = exponent + dropped - (kWordBits - bits);
  return result;
}

}  // namespace ui
