#pragma once

#include <cstdint>

#include "platform/codecs/bitmap.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace ui {

// Sets the glyph's pixels in one colour, with the pen at (pen_x, baseline),
// touching nothing outside `clip`.
inline void PaintGlyph(platform::Bitmap& target, const MonoGlyph& g, int pen_x, int baseline, const Rect& clip,
                       uint32_t color) {
  for (int gy = 0; gy < g.height; ++gy) {
    const int y = baseline - g.top + gy;
    if (y < clip.top || y >= clip.bottom) continue;
    for (int gx = 0; gx < g.width; ++gx) {
      const int x = pen_x + g.left + gx;
      if (x < clip.left || x >= clip.right) continue;
      if (g.mask[static_cast<size_t>(gy) * g.width + gx]) target.set_pixel(x, y, color);
    }
  }
}

}  // namespace ui
