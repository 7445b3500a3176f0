#pragma once

#include <cstdint>

namespace ui {

// `src` (0xAARRGGBB, straight alpha) drawn over the opaque pixel `dst`.
inline uint32_t BlendOver(uint32_t dst, uint32_t src) {
  const uint32_t a = src >> 24;
  if (a == 0xFF) return src;
  if (a == 0) return dst;
  const uint32_t na = 255 - a;
  auto mix = [&](int shift) {
    uint32_t s = (src >> shift) & 0xFF;
    uint32_t d = (dst >> shift) & 0xFF;
    return ((s * a + d * na + 127) / 255) << shift;
  };
  return 0xFF000000u | mix(16) | mix(8) | mix(0);
}

}  // namespace ui
