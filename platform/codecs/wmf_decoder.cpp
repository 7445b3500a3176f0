#include "platform/codecs/wmf_decoder.h"

#include <cmath>
#include <optional>

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/picture_size.h"
#include "platform/codecs/wmf_player.h"

namespace platform {
namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr uint16_t kMemoryMetafile = 1;
constexpr uint16_t kDiskMetafile = 2;
constexpr uint16_t kHeaderWords = 9;
constexpr std::size_t kBytesPerWord = 2;
constexpr std::size_t kRecordHeaderSize = 6;  // size in words (32 bits), function
constexpr double kScreenDpi = 96;

struct WmfHeader {
  std::size_t records_offset = 0;
  std::size_t object_count = 0;
  // The placeable header's bounding box, in logical units; a plain file
  // has only an extent, found among its records.
  PointF origin;
  PointF extent;
  int64_t width = 0;
  int64_t height = 0;
};

// Walks the records from `offset` until the end-of-file record, the end of
// the bytes or a record whose size is impossible, handing each function and
// its parameters to `visit`, which returns false to stop.
template <typename Visit>
void ForEachRecord(std::span<const uint8_t> bytes, std::size_t offset, Visit&& visit) {
  ByteReader reader(bytes, offset);
  while (reader.remaining() >= kRecordHeaderSize) {
    const std::size_t start = reader.offset();
    const uint64_t size = uint64_t{reader.u32()} * kBytesPerWord;
    const uint16_t function = reader.u16();
    if (size < kRecordHeaderSize || size > bytes.size() - start || function == kWmfEof) return;
    if (!visit(function, bytes.subspan(start + kRecordHeaderSize, static_cast<std::size_t>(size) - kRecordHeaderSize))) {
      return;
    }
    reader.seek(start + static_cast<std::size_t>(size));
  }
}

// Reads the optional placeable header and the metafile header.
std::string ReadHeader(std::span<const uint8_t> bytes, WmfHeader& header) {
  ByteReader reader(bytes);
  const bool placeable = reader.u32() == kPlaceableKey;
  if (placeable) {
    reader.skip(sizeof(uint16_t));  // a handle, zero on disk
    const double left = reader.i16();
    const double top = reader.i16();
    const double right = reader.i16();
    const double bottom = reader.i16();
    const uint16_t units_per_inch = reader.u16();
    if (!reader.ok() || units_per_inch == 0) return "Invalid WMF header";
    header.origin = {left, top};
    header.extent = {right - left, bottom - top};
    header.width = std::llround(std::abs(header.extent.x) * kScreenDpi / units_per_inch);
    header.height = std::llround(std::abs(header.extent.y) * kScreenDpi / units_per_inch);
    reader.seek(kPlaceableHeaderSize);
  } else {
    reader.seek(0);
  }
  const std::size_t start = reader.offset();
  const uint16_t type = reader.u16();
  const uint16_t header_words = reader.u16();
  reader.skip(sizeof(uint16_t) + sizeof(uint32_t));  // version, file size
  header.object_count = reader.u16();
  if (!reader.ok() || (type != kMemoryMetafile && type != kDiskMetafile) || header_words != kHeaderWords) {
    return "Invalid WMF header";
  }
  header.records_offset = start + kHeaderWords * kBytesPerWord;

  if (!placeable) {
    // The first window extent sets the size, one pixel a unit.
    ForEachRecord(bytes, header.records_offset, [&](uint16_t function, std::span<const uint8_t> params) {
      if (function != kWmfSetWindowExt) return true;
      ByteReader params_reader(params);
      header.extent = ReadWmfPointYX(params_reader);
      return false;
    });
    header.width = std::llround(std::abs(header.extent.x));
    header.height = std::llround(std::abs(header.extent.y));
    if (header.width == 0 || header.height == 0) return "WMF file without a picture size";
  }
  return CheckPictureSize(header.width, header.height);
}

}  // namespace

Decoded DecodeWmf(std::span<const uint8_t> bytes) {
  WmfHeader header;
  if (std::string error = ReadHeader(bytes, header); !error.empty()) return Decoded::failure(error);
  WmfPlayer player(static_cast<int>(header.width), static_cast<int>(header.height), header.origin, header.extent,
                   header.object_count);
  ForEachRecord(bytes, header.records_offset, [&](uint16_t function, std::span<const uint8_t> params) {
    player.Play(function, params);
    return true;
  });
  Decoded decoded;
  decoded.bitmap = player.TakeBitmap();
  return decoded;
}

}  // namespace platform
