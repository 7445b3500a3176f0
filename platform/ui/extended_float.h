#pragma once

#include <cstdint>

// A non-negative binary floating-point number with a 64-bit significand: the
// x87 extended format in which a scroll thumb's position is turned into a
// scroll position. Computed with integers only, so that the position comes out
// the same on machines whose long double is a plain double or a 128-bit quad.
// Every operation rounds its exact result to nearest, ties to even, as the x87
// unit does with 64-bit precision control.
namespace ui {

class ExtendedFloat {
 public:
  // Significant bits of the extended format and of a double.
  static constexpr int kExtendedBits = 64;
  static constexpr int kDoubleBits = 53;

  ExtendedFloat() = default;  // zero

  // An integer, exactly.
  static ExtendedFloat FromInteger(uint32_t value);
  // numerator ÷ denominator rounded to 64 significant bits; denominator > 0.
  static ExtendedFloat Quotient(uint32_t numerator, uint32_t denominator);

  // The product rounded to 64 significant bits.
  ExtendedFloat operator*(const ExtendedFloat& other) const;
  // This value rounded to a double's 53 significant bits, as storing an x87
  // result into a double variable does.
  ExtendedFloat RoundedToDouble() const;
  // The nearest whole number, ties to even. The value must be below 2^62.
  int64_t RoundToInteger() const;
  // The value as a double; exact once RoundedToDouble() has been applied.
  double ToDouble() const;

  bool IsZero() const { return significand_ == 0; }

 private:
  // An unsigned 128-bit integer in two halves, portable to compilers without
  // a built-in 128-bit type.
  struct Wide {
    uint64_t high = 0;
    uint64_t low = 0;
  };

  // value × 2^exponent, plus a fraction below its lowest bit when `inexact`,
  // rounded to `bits` significant bits. An inexact value must have more than
  // `bits` significant bits, so that the rounding position lies within it.
  static ExtendedFloat Round(Wide value, int exponent, bool inexact, int bits);

  uint64_t significand_ = 0;  // the top bit is set unless the value is zero
  int exponent_ = 0;          // the value is significand_ × 2^exponent_
};

}  // namespace ui
