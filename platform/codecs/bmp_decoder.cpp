#include "platform/codecs/bmp_decoder.h"

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/dib_decoder.h"

namespace platform {
namespace {

// "BM", the file size, two reserved words, then the offset of the pixels.
constexpr std::size_t kFileHeaderSize = 14;
constexpr uint16_t kSignature = 0x4D42;
constexpr std::size_t kPixelOffsetField = 10;

}  // namespace

Decoded DecodeBmp(std::span<const uint8_t> bytes) {
  ByteReader reader(bytes);
  const uint16_t signature = reader.u16();
  reader.seek(kPixelOffsetField);
  const uint32_t pixel_offset = reader.u32();
  if (!reader.ok() || signature != kSignature || pixel_offset < kFileHeaderSize) {
    return Decoded::failure("Invalid BMP header");
  }
  return DecodeDib(bytes.subspan(kFileHeaderSize), DibContainer::kBmpFile, pixel_offset - kFileHeaderSize);
}

}  // namespace platform
