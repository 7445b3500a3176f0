#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/codecs/decoder.h"

namespace platform {

// What holds the bitmap. A BMP file says where its pixels start; an icon
// image has them right after the colour table, counts the AND mask in its
// height, and keeps alpha in the fourth byte of 32-bit pixels.
enum class DibContainer { kBmpFile, kIconImage };

// Decodes a device-independent bitmap: `dib` starts at the info header and
// runs to the end of the data that belongs to it. `pixel_offset` (from the
// info header's first byte) is where a BMP file's pixels start.
//
// Pixels of 1 to 8 bits go through the colour table (indices past its end
// are black); 16- and 32-bit pixels through their bit fields, with alpha when
// the file gives an alpha mask that is not all zero (a common way of writing
// "no alpha"). In an icon the AND mask makes pixels transparent unless the
// 32-bit pixels carry alpha; a missing mask leaves the icon opaque.
Decoded DecodeDib(std::span<const uint8_t> dib, DibContainer container,
                  std::optional<std::size_t> pixel_offset = std::nullopt);

}  // namespace platform
