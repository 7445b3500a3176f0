/*
 * Reads little-endian values from a borrowed span, asking Has() before each read and moving the
 * offset only when the bytes are there. Failure is permanent, since nothing sets ok_ back to true:
 * later reads give zero even after a seek to a valid offset.
 */
#include "platform/codecs/byte_reader.h"

namespace platform {

ByteReader::ByteReader(std::span<const uint8_t> bytes, std::size_t offset) : bytes_(bytes) {
  seek(offset);
}

bool ByteReader::Has(std::size_t count) {
  // Comparing with remaining() cannot overflow, as adding a huge `count` to offset_ could.
  if (ok_ && count <= remaining()) return true;
  ok_ = false;
  return false;
}

uint8_t ByteReader::u8() {
  if (!Has(1)) return 0;
  return bytes_[offset_++];
}

uint16_t ByteReader::u16() {
  if (!Has(2)) return 0;
  const uint16_t value = static_cast<uint16_t>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
  offset_ += 2;
  return value;
}

uint32_t ByteReader::u32() {
  if (!Has(4)) return 0;
  const uint32_t value = uint32_t{bytes_[offset_]} | (uint32_t{bytes_[offset_ + 1]} << 8) |
                         (uint32_t{bytes_[offset_ + 2]} << 16) | (uint32_t{bytes_[offset_ + 3]} << 24);
  offset_ += 4;
  return value;
}

std::span<const uint8_t> ByteReader::take(std::size_t count) {
  if (!Has(count)) return {};
  const auto part = bytes_.subspan(offset_, count);
  offset_ += count;
  return part;
}

void ByteReader::skip(std::size_t count) {
  if (Has(count)) offset_ += count;
}

void ByteReader::seek(std::size_t offset) {
  if (offset > bytes_.size()) {
    ok_ = false;
    // Kept within the span so that remaining() cannot wrap round.
    offset_ = bytes_.size();
    return;
  }
  offset_ = offset;
}

}  // namespace platform
