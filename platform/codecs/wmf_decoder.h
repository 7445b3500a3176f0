#pragma once

#include <cstdint>
#include <span>

#include "platform/codecs/decoder.h"

namespace platform {

// Decodes a Windows metafile by drawing it onto a white picture. A placeable
// file's bounding box and units-per-inch give the size at 96 pixels an inch;
// a plain file is as many pixels as its window extent has units. Drawn:
// window origin and extent, pens, brushes, fill mode, lines, rectangles,
// ellipses, polygons, polylines and poly-polygons; other records (text,
// bitmaps, arcs, ...) are skipped, and a damaged record ends the drawing.
// Errors read "Invalid WMF header" or give the refused size.
Decoded DecodeWmf(std::span<const uint8_t> bytes);

}  // namespace platform
