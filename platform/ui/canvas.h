#pragma once

#include "platform/codecs/bitmap.h"

namespace ui {

// Copies the w x h block of `src` whose top-left corner is (sx, sy) to (dx, dy)
// on `dst`. Only pixels whose source and destination both lie inside their
// bitmaps are copied; the rest of the destination block keeps what it had.
void BitBlt(platform::Bitmap& dst, int dx, int dy, int w, int h, const platform::Bitmap& src, int sx, int sy);

}  // namespace ui
