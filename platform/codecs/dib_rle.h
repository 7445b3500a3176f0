#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/codecs/bitmap.h"
#include "platform/codecs/dib_header.h"

namespace platform {

// Unpacks run-length coded pixels (RLE8, RLE4 or the OS/2 RLE24) into
// `bitmap`, whose size the header gave; rows run bottom-up. Pixels the data
// skips over keep the colour `bitmap` was filled with. Data that ends
// without an end-of-bitmap code ends the picture; a run that would leave
// its row or the picture is damage. Returns an empty string or the reason.
std::string DecodeDibRle(std::span<const uint8_t> data, DibCompression compression,
                         const std::vector<uint32_t>& palette, std::string_view kind, Bitmap& bitmap);

}  // namespace platform
