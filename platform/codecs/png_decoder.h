#pragma once

#include <cstdint>
#include <span>

#include "platform/codecs/decoder.h"

namespace platform {

// Decodes a PNG file of any colour type, bit depth and interlacing through
// libpng. Pixels come out exactly as stored (no gamma correction), 16-bit
// samples cut to their high byte. has_alpha is set when the file has an alpha
// channel or a tRNS chunk. Errors read "Not a PNG file" or
// "Damaged PNG file: <what libpng found>".
Decoded DecodePng(std::span<const uint8_t> bytes);

}  // namespace platform
