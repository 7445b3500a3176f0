#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// Reads little-endian numbers from a byte span without ever stepping outside
// it. A read past the end returns zero and marks the reader as failed, so a
// parser can read a whole header and check ok() once afterwards.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes, std::size_t offset = 0);

  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  int16_t i16() { return static_cast<int16_t>(u16()); }
  int32_t i32() { return static_cast<int32_t>(u32()); }

  // The next `count` bytes (empty, and failed, if fewer are left).
  std::span<const uint8_t> take(std::size_t count);
  void skip(std::size_t count);
  // Moves to an absolute offset; an offset past the end fails.
  void seek(std::size_t offset);

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return bytes_.size() - offset_; }
  bool ok() const { return ok_; }

 private:
  bool Has(std::size_t count);

  std::span<const uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool ok_ = true;
};

}  // namespace platform
