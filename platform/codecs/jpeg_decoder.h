#pragma once

#include <cstdint>
#include <span>

#include "platform/codecs/decoder.h"

namespace platform {

// Decodes a JPEG file through libjpeg-turbo: baseline, progressive and
// arithmetic-coded; colour, greyscale, and CMYK/YCCK (Adobe files store CMYK
// inverted). Damage libjpeg can work around (a truncated scan) still gives a
// picture; anything else gives "Damaged JPEG file: <libjpeg's message>".
// The EXIF orientation is not applied: pictures appear as stored.
Decoded DecodeJpeg(std::span<const uint8_t> bytes);

}  // namespace platform
