#include "platform/ui/canvas.h"

#include <algorithm>
#include <cstring>

namespace ui {

void BitBlt(platform::Bitmap& dst, int dx, int dy, int w, int h, const platform::Bitmap& src, int sx, int sy) {
  // Shrink the block until both its source and its destination lie inside.
  int x0 = std::max({0, -sx, -dx});
  int y0 = std::max({0, -sy, -dy});
  int x1 = std::min({w, src.width - sx, dst.width - dx});
  int y1 = std::min({h, src.height - sy, dst.height - dy});
  if (x1 <= x0 || y1 <= y0) return;
  for (int y = y0; y < y1; ++y) {
    std::memcpy(dst.row(dy + y) + dx + x0, src.row(sy + y) + sx + x0, sizeof(uint32_t) * static_cast<size_t>(x1 - x0));
  }
}

}  // namespace ui
