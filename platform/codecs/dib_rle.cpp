#include "platform/codecs/dib_rle.h"

#include "platform/codecs/byte_reader.h"

namespace platform {
namespace {

// The byte after a zero count selects an escape; larger values start a run
// of that many literal pixels.
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;
constexpr int kRgbBytes = 3;
constexpr int kNibbleBits = 4;
constexpr uint8_t kLowNibble = 0x0F;

// Writes pixels left to right along the rows, counting rows from the bottom.
class RleCursor {
 public:
  explicit RleCursor(Bitmap& bitmap) : bitmap_(bitmap) {}

  bool Put(uint32_t argb) {
    if (x_ >= bitmap_.width || y_ >= bitmap_.height) return false;
    bitmap_.set_pixel(x_++, bitmap_.height - 1 - y_, argb);
    return true;
  }
  void NextLine() {
    x_ = 0;
    ++y_;
  }
  void Move(int dx, int dy) {
    x_ += dx;
    y_ += dy;
  }

 private:
  Bitmap& bitmap_;
  // A delta moves at most 255 a step, so these cannot overflow before the
  // data runs out.
  int64_t x_ = 0;
  int64_t y_ = 0;
};

uint32_t PaletteColor(const std::vector<uint32_t>& palette, unsigned index) {
  return index < palette.size() ? palette[index] : rgb(0, 0, 0);
}

// The colour of pixel `i` in a run whose value bytes are `value`: RLE8
// repeats one index, RLE4 alternates the two nibbles, RLE24 repeats B, G, R.
uint32_t RunColor(DibCompression compression, std::span<const uint8_t> value, int i,
                   const std::vector<uint32_t>& palette) {
  switch (compression) {
    case DibCompression::kRle4: {
      const uint8_t byte = value[0];
      return PaletteColor(palette, i % 2 == 0 ? byte >> kNibbleBits : byte & kLowNibble);
    }
    case DibCompression::kRle24:
      return rgb(value[2], value[1], value[0]);
    default:
      return PaletteColor(palette, value[0]);
  }
}

// The colour of pixel `i` of a literal run.
uint32_t LiteralColor(DibCompression compression, std::span<const uint8_t> literal, int i,
                       const std::vector<uint32_t>& palette) {
  switch (compression) {
    case DibCompression::kRle4: {
      const uint8_t byte = literal[i / 2];
      return PaletteColor(palette, i % 2 == 0 ? byte >> kNibbleBits : byte & kLowNibble);
    }
    case DibCompression::kRle24:
      return rgb(literal[i * kRgbBytes + 2], literal[i * kRgbBytes + 1], literal[i * kRgbBytes]);
    default:
      return PaletteColor(palette, literal[i]);
  }
}

std::size_t LiteralBytes(DibCompression compression, int count) {
  switch (compression) {
    case DibCompression::kRle4:
      return (static_cast<std::size_t>(count) + 1) / 2;
    case DibCompression::kRle24:
      return static_cast<std::size_t>(count) * kRgbBytes;
    default:
      return static_cast<std::size_t>(count);
  }
}

}  // namespace

std::string DecodeDibRle(std::span<const uint8_t> data, DibCompression compression,
                         const std::vector<uint32_t>& palette, std::string_view kind, Bitmap& bitmap) {
  const std::string damaged = "Damaged " + std::string(kind) + " compressed data";
  const std::size_t value_bytes = compression == DibCompression::kRle24 ? kRgbBytes : 1;
  ByteReader reader(data);
  RleCursor cursor(bitmap);
  while (reader.remaining() > 0) {
    const int count = reader.u8();
    if (count > 0) {
      const auto value = reader.take(value_bytes);
      if (!reader.ok()) break;
      for (int i = 0; i < count; ++i) {
        if (!cursor.Put(RunColor(compression, value, i, palette))) return damaged;
      }
      continue;
    }
    const uint8_t code = reader.u8();
    if (!reader.ok() || code == kEndOfBitmap) break;
    if (code == kEndOfLine) {
      cursor.NextLine();
    } else if (code == kDelta) {
      const int dx = reader.u8();
      const int dy = reader.u8();
      cursor.Move(dx, dy);
    } else {
      const auto literal = reader.take(LiteralBytes(compression, code));
      if (!reader.ok()) return damaged;
      for (int i = 0; i < code; ++i) {
        if (!cursor.Put(LiteralColor(compression, literal, i, palette))) return damaged;
      }
      reader.skip(literal.size() % 2);  // literal runs are padded to a 16-bit boundary
    }
  }
  return {};
}

}  // namespace platform
