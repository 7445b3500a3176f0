/*
 * Turns stored pen and brush settings into a MetafileObject, leaving the member of the other kind
 * at its defaults.
 */
#include "platform/codecs/metafile_object.h"

namespace platform {
namespace {

constexpr uint32_t kPenStyleMask = 0x0F;
constexpr uint32_t kPenStyleNull = 5;
constexpr uint32_t kBrushStyleNull = 1;

}  // namespace

uint32_t ColorFromColorRef(uint32_t colorref) {
  // Each cast keeps only the low byte of the shifted value, so 0x00FF8000 gives red 0, green 0x80,
  // blue 0xFF.
  return rgb(static_cast<uint8_t>(colorref), static_cast<uint8_t>(colorref >> 8),
             static_cast<uint8_t>(colorref >> 16));
}

MetafileObject MakePen(uint32_t style, double width, uint32_t colorref) {
  MetafileObject object;
  object.kind = MetafileObject::Kind::kPen;
  // Masking ignores the bits above the dash style, so 0x0105 still counts as null.
  object.pen.visible = (style & kPenStyleMask) != kPenStyleNull;
  // Kept unscaled and unchecked, since Stroke applies the scale and takes the absolute value.
  object.pen.width = width;
  object.pen.colour = ColorFromColorRef(colorref);
  return object;
}

MetafileObject MakeBrush(uint32_t style, uint32_t colorref) {
  MetafileObject object;
  object.kind = MetafileObject::Kind::kBrush;
  object.brush.visible = style != kBrushStyleNull;
  object.brush.colour = ColorFromColorRef(colorref);
  return object;
}

}  // namespace platform
