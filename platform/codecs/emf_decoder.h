#pragma once

#include <cstdint>
#include <span>

#include "platform/codecs/decoder.h"

namespace platform {

// Decodes an enhanced metafile by drawing it onto a white picture. The
// header's frame (in 0.01 mm) gives the size at 96 pixels an inch; without
// a usable frame its bounds (in pixels) do. Drawn: window and viewport
// origins and extents (in the text and anisotropic/isotropic mapping modes),
// pens, brushes, stock objects, fill mode, lines, rectangles, ellipses,
// polygons and polylines (32- and 16-bit points) and poly-polygons; other
// records are skipped, and a damaged record ends the drawing. Errors read
// "Invalid EMF header" or give the refused size.
Decoded DecodeEmf(std::span<const uint8_t> bytes);

}  // namespace platform
