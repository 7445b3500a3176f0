#include "platform/codecs/ico_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/dib_decoder.h"
#include "platform/codecs/png_decoder.h"

namespace platform {
namespace {

constexpr uint16_t kTypeIcon = 1;
constexpr uint16_t kTypeCursor = 2;  // same layout; the planes and depth fields hold the hot spot
constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
// A width or height byte of 0 stands for 256, which does not fit in a byte.
constexpr int kLargestDirectorySide = 256;
constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Where the bit depth sits in an image's own header: a bitmap's bit count,
// or a PNG's IHDR bit depth and colour type.
constexpr std::size_t kDibBitCountOffset = 14;
constexpr std::size_t kPngBitDepthOffset = 24;

struct IconEntry {
  int width = 0;
  int height = 0;
  int bit_depth = 0;
  std::span<const uint8_t> data;

  int64_t area() const { return int64_t{width} * height; }
};

bool IsPng(std::span<const uint8_t> data) {
  return data.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), data.begin());
}

int PngChannels(uint8_t colour_type) {
  switch (colour_type) {
    case 2: return 3;  // RGB
    case 4: return 2;  // grey and alpha
    case 6: return 4;  // RGBA
    default: return 1;  // grey, palette
  }
}

// Many icons leave the directory's depth field 0; the image's own header
// knows it.
int DepthFromImage(std::span<const uint8_t> data) {
  if (IsPng(data)) {
    ByteReader reader(data, kPngBitDepthOffset);
    const uint8_t depth = reader.u8();
    const uint8_t colour_type = reader.u8();
    return reader.ok() ? depth * PngChannels(colour_type) : 0;
  }
  ByteReader reader(data, kDibBitCountOffset);
  const uint16_t depth = reader.u16();
  return reader.ok() ? depth : 0;
}

std::optional<IconEntry> ReadEntry(std::span<const uint8_t> file, ByteReader& reader) {
  IconEntry entry;
  const uint8_t width = reader.u8();
  const uint8_t height = reader.u8();
  reader.skip(4);  // colour count, reserved byte, planes
  entry.bit_depth = reader.u16();
  const uint64_t size = reader.u32();
  const uint64_t offset = reader.u32();
  if (offset + size > file.size() || size == 0) return std::nullopt;
  entry.width = width == 0 ? kLargestDirectorySide : width;
  entry.height = height == 0 ? kLargestDirectorySide : height;
  entry.data = file.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
  if (entry.bit_depth == 0) entry.bit_depth = DepthFromImage(entry.data);
  return entry;
}

bool Better(const IconEntry& candidate, const IconEntry& best) {
  if (candidate.area() != best.area()) return candidate.area() > best.area();
  return candidate.bit_depth > best.bit_depth;
}

}  // namespace

Decoded DecodeIco(std::span<const uint8_t> bytes) {
  ByteReader reader(bytes);
  const uint16_t reserved = reader.u16();
  const uint16_t type = reader.u16();
  const uint16_t count = reader.u16();
  if (!reader.ok() || reserved != 0 || (type != kTypeIcon && type != kTypeCursor) || count == 0 ||
      bytes.size() < kHeaderSize + count * kEntrySize) {
    return Decoded::failure("Invalid icon file");
  }

  std::optional<IconEntry> best;
  for (uint16_t i = 0; i < count; ++i) {
    ByteReader entry_reader(bytes, kHeaderSize + i * kEntrySize);
    const std::optional<IconEntry> entry = ReadEntry(bytes, entry_reader);
    if (entry && (!best || Better(*entry, *best))) best = entry;
  }
  if (!best) return Decoded::failure("Invalid icon file");
  return IsPng(best->data) ? DecodePng(best->data) : DecodeDib(best->data, DibContainer::kIconImage);
}

}  // namespace platform
