/*
 * Reads the info header at the start of a device-independent bitmap into a DibHeader and rejects
 * what the pixel decoding does not handle. ReadDibHeader tells the header's family from its size,
 * copies it into a zeroed buffer, reads the fields in stored order, then works out compression,
 * channel masks and the colour table. An empty string means success; after an error `header` may
 * be partly filled. DecodeDib relies on the masks and the table size having been checked here.
 */
#include "platform/codecs/dib_header.h"

#include <algorithm>
#include <bit>

#include "platform/codecs/byte_reader.h"

namespace platform {
namespace {

// Header sizes: the OS/2 1.x core header, the shortest and longest OS/2 2.x
// headers, and the Windows INFO, V2 (RGB masks), V3 (+ alpha), V4 and V5 headers.
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kOs2MinHeaderSize = 16;
constexpr std::size_t kOs2MaxHeaderSize = 64;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kV2HeaderSize = 52;
constexpr std::size_t kV3HeaderSize = 56;
constexpr std::size_t kV4HeaderSize = 108;
constexpr std::size_t kV5HeaderSize = 124;

// Compression codes as stored. OS/2 2.x gives codes 3 and 4 other meanings.
constexpr uint32_t kCodeRgb = 0;
constexpr uint32_t kCodeRle8 = 1;
constexpr uint32_t kCodeRle4 = 2;
constexpr uint32_t kCodeBitFields = 3;  // OS/2: Huffman 1D
constexpr uint32_t kCodeJpeg = 4;       // OS/2: RLE24
constexpr uint32_t kCodeAlphaBitFields = 6;

constexpr int kMaxPaletteBits = 8;
// Masks are in the order red, green, blue, alpha; 16-bit pixels default to 5 bits a channel with
// the top bit unused.
constexpr std::array<uint32_t, 4> kDefaultMasks16 = {0x7C00, 0x03E0, 0x001F, 0};
constexpr std::array<uint32_t, 4> kDefaultMasks32 = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};

// The range overlaps three Windows sizes, which are ruled out: 40, 52 and 56 count as Windows
// headers, while 48 or 64 count as OS/2.
bool IsOs2Version2(std::size_t size) {
  return size >= kOs2MinHeaderSize && size <= kOs2MaxHeaderSize && size % 4 == 0 &&
         size != kInfoHeaderSize && size != kV2HeaderSize && size != kV3HeaderSize;
}

bool IsKnownHeaderSize(std::size_t size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == kV2HeaderSize || size == kV3HeaderSize ||
         size == kV4HeaderSize || size == kV5HeaderSize || IsOs2Version2(size);
}

bool IsContiguous(uint32_t mask) {
  if (mask == 0) return true;
  const uint32_t shifted = mask >> std::countr_zero(mask);
  // Adding 1 to an unbroken run of ones clears the whole run: 0x7C00 shifts to 31, and 31 & 32 is
  // 0. 0x0500 shifts to 5, and 5 & 6 is 4, so it has a gap.
  return (shifted & (shifted + 1)) == 0;
}

// Maps the stored compression code; an empty string means supported.
std::string ReadCompression(uint32_t code, bool os2, int bit_count, std::string_view kind, DibHeader& header) {
  const std::string invalid = "Invalid " + std::string(kind) + " header";
  switch (code) {
    case kCodeRgb:
      header.compression = DibCompression::kNone;
      return {};
    case kCodeRle8:
      header.compression = DibCompression::kRle8;
      return bit_count == 8 ? std::string() : invalid;
    case kCodeRle4:
      header.compression = DibCompression::kRle4;
      return bit_count == 4 ? std::string() : invalid;
    case kCodeBitFields:
    case kCodeAlphaBitFields:
      if (os2) break;  // Huffman 1D fax coding
      header.compression = DibCompression::kBitFields;
      return bit_count == 16 || bit_count == 32 ? std::string() : invalid;
    case kCodeJpeg:
      if (!os2) break;
      header.compression = DibCompression::kRle24;
      return bit_count == 24 ? std::string() : invalid;
    default:
      break;
  }
  return "Unsupported " + std::string(kind) + " compression (" + std::to_string(code) + ")";
}

}  // namespace

std::string ReadDibHeader(std::span<const uint8_t> dib, std::string_view kind, DibHeader& header) {
  const std::string invalid = "Invalid " + std::string(kind) + " header";
  ByteReader size_reader(dib);
  header.header_size = size_reader.u32();
  if (!size_reader.ok() || !IsKnownHeaderSize(header.header_size) || dib.size() < header.header_size) {
    return invalid;
  }
  // Shorter headers leave the later fields out; reading them from a zeroed
  // copy gives them their documented defaults of zero.
  std::array<uint8_t, kV5HeaderSize> fields{};
  // Fits because the longest known size is 124, the size of `fields`, and the span was checked to
  // hold header_size bytes.
  std::copy_n(dib.begin(), header.header_size, fields.begin());
  ByteReader reader(fields, sizeof(uint32_t));

  const bool core = header.header_size == kCoreHeaderSize;
  const bool os2 = core || IsOs2Version2(header.header_size);
  int planes = 0;
  uint32_t compression = kCodeRgb;
  uint32_t colours_used = 0;
  if (core) {
    // The core header stores unsigned 16-bit sizes, so it cannot express top-down rows.
    header.width = reader.u16();
    header.height = reader.u16();
    planes = reader.u16();
    header.bit_count = reader.u16();
    header.palette_entry_size = 3;
  } else {
    header.width = reader.i32();
    // Held in 64 bits so that the smallest 32-bit height, -2147483648, can be negated.
    const int64_t height = reader.i32();
    header.top_down = height < 0;
    header.height = header.top_down ? -height : height;
    planes = reader.u16();
    header.bit_count = reader.u16();
    compression = reader.u32();
    reader.skip(3 * sizeof(uint32_t));  // image size and resolution: redundant or irrelevant here
    colours_used = reader.u32();
  }
  if (planes != 1) return invalid;
  switch (header.bit_count) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32:
      break;
    default:
      return "Unsupported " + std::string(kind) + " bit depth (" + std::to_string(header.bit_count) + ")";
  }
  if (std::string error = ReadCompression(compression, os2, header.bit_count, kind, header); !error.empty()) {
    return error;
  }
  if (header.top_down && header.compression != DibCompression::kNone &&
      header.compression != DibCompression::kBitFields) {
    return "Compressed " + std::string(kind) + " files cannot be top-down";
  }

  header.palette_offset = header.header_size;
  header.masks = header.bit_count == 16 ? kDefaultMasks16 : kDefaultMasks32;
  if (header.compression == DibCompression::kBitFields) {
    // An INFO header is followed by the masks; later headers hold them.
    const bool with_alpha = compression == kCodeAlphaBitFields || header.header_size >= kV3HeaderSize;
    const std::size_t mask_count = with_alpha ? 4 : 3;
    // Offset 40 serves both layouts: it is just past an INFO header and inside the longer ones.
    // Masks behind an INFO header were not copied to `fields`, so they are read from `dib`.
    ByteReader masks(dib, kInfoHeaderSize);
    for (std::size_t i = 0; i < mask_count; ++i) header.masks[i] = masks.u32();
    if (!masks.ok()) return invalid;
    // The colour table moves behind the masks: it starts at 40 + 12 = 52 after three masks, or at
    // 56 after four.
    if (header.header_size == kInfoHeaderSize) header.palette_offset += mask_count * sizeof(uint32_t);
    if (!std::all_of(header.masks.begin(), header.masks.end(), IsContiguous)) {
      return "Invalid " + std::string(kind) + " bit fields";
    }
  }

  const std::size_t full_palette = std::size_t{1} << std::min(header.bit_count, kMaxPaletteBits);
  if (core) {
    header.palette_count = header.bit_count <= kMaxPaletteBits ? full_palette : 0;
  } else if (colours_used != 0 || header.bit_count > kMaxPaletteBits) {
    // Above 8 bits a zero count means no table; a nonzero one still moves the table's end, where
    // DecodeDib looks for the pixels when it is given no offset.
    header.palette_count = colours_used;
  } else {
    header.palette_count = full_palette;
  }
  // A colour table cannot be larger than the file holding it.
  if (header.palette_count > (dib.size() - std::min(dib.size(), header.palette_offset)) / header.palette_entry_size) {
    // The division avoids the overflow that count times entry size could cause, and this bound
    // keeps DecodeDib's sum for the table's end in range.
    return "Invalid " + std::string(kind) + " palette size";
  }
  return {};
}

}  // namespace platform
