#pragma once

#include <cstdint>
#include <span>

#include "platform/codecs/decoder.h"

namespace platform {

// Decodes a BMP file: OS/2 1.x and 2.x headers, Windows INFO to V5 headers;
// 1, 2, 4, 8, 16, 24 and 32 bits a pixel; RLE4, RLE8 and OS/2 RLE24; bit
// fields with or without alpha; bottom-up and top-down rows. The file
// header's size field and the image-size field are not trusted (many
// writers get them wrong); the pixel offset is. Errors read like
// "Invalid BMP header" or "Truncated BMP file".
Decoded DecodeBmp(std::span<const uint8_t> bytes);

}  // namespace platform
