#pragma once

#include <cstdint>

#include "platform/codecs/metafile_canvas.h"

namespace platform {

// A drawing object a metafile creates, then selects by its number. Objects
// we do not draw with (fonts, palettes, regions, pattern brushes) still take
// a number, so they are kept as kOther.
struct MetafileObject {
  enum class Kind { kOther, kPen, kBrush };
  Kind kind = Kind::kOther;
  MetafilePen pen;
  MetafileBrush brush;
};

// Colours are stored 0x00BBGGRR; the top byte (palette-relative flags) is ignored.
uint32_t ColorFromColorRef(uint32_t colorref);

// A pen from its stored style (only "null" matters: other dash styles are
// drawn solid), width in logical units and colour.
MetafileObject MakePen(uint32_t style, double width, uint32_t colorref);

// A brush from its stored style (null is hollow; everything else is drawn as
// solid colour) and colour.
MetafileObject MakeBrush(uint32_t style, uint32_t colorref);

}  // namespace platform
