#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// How the pixels of a device-independent bitmap are stored.
enum class DibCompression { kNone, kRle8, kRle4, kRle24, kBitFields };

// The info header of a device-independent bitmap, the part shared by BMP
// files and icon images, read from any of its versions: the OS/2 1.x core
// header, the OS/2 2.x header (16 to 64 bytes) and the Windows INFO, V2, V3,
// V4 and V5 headers.
struct DibHeader {
  std::size_t header_size = 0;
  int64_t width = 0;
  int64_t height = 0;  // always the stored magnitude; top_down says the row order
  bool top_down = false;
  int bit_count = 0;
  DibCompression compression = DibCompression::kNone;
  // Red, green, blue and alpha masks of 16- and 32-bit pixels (the defaults
  // when the file gives none); alpha 0 means the pixels have no alpha.
  std::array<uint32_t, 4> masks{};
  // Colour table: where it starts (from the header's first byte), how many
  // entries the header announces, and 3 or 4 bytes an entry.
  std::size_t palette_offset = 0;
  std::size_t palette_count = 0;
  std::size_t palette_entry_size = 4;
};

// Reads the header at the start of `dib` (which runs to the end of the
// file). Returns an empty string, or why the header is unusable; `kind`
// names the file in messages ("BMP", "icon").
std::string ReadDibHeader(std::span<const uint8_t> dib, std::string_view kind, DibHeader& header);

}  // namespace platform
