#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

// A decoded picture: 0xAARRGGBB pixels, row-major, top row first. Opaque
// pictures have alpha 0xFF everywhere and has_alpha false; only pictures with
// real transparency (PNG alpha, 32-bit icons) set has_alpha.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  bool has_alpha = false;

  Bitmap() = default;
  // A picture of the given size filled with `fill` (opaque black by default).
  Bitmap(int w, int h, uint32_t fill = 0xFF000000u)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  bool empty() const { return width <= 0 || height <= 0; }
  uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  void set_pixel(int x, int y, uint32_t argb) { pixels[static_cast<std::size_t>(y) * width + x] = argb; }
  uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const uint32_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

// Whether any pixel lets what lies beneath show through.
inline bool AnyTransparency(const Bitmap& bitmap) {
  return std::any_of(bitmap.pixels.begin(), bitmap.pixels.end(), [](uint32_t p) { return (p >> 24) != 0xFFu; });
}

inline constexpr uint32_t rgb(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | uint32_t{b};
}

}  // namespace platform
