#pragma once

#include <cstdint>
#include <span>

#include "platform/codecs/decoder.h"

namespace platform {

// Decodes a Windows icon file: of the images its directory lists, the one
// with the most pixels is shown, the deepest colour breaking ties, then the
// first listed. Images may be bitmaps (colour data and an AND mask, 1 to 32
// bits a pixel) or PNG files. Transparency from 32-bit alpha or from the
// mask sets has_alpha. Errors read "Invalid icon file" or come from the image.
Decoded DecodeIco(std::span<const uint8_t> bytes);

}  // namespace platform
