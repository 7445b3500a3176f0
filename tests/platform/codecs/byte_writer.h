/*
 * Appends numbers to a growing byte vector, low byte first on any host; each append returns the
 * writer, so that a header can be chained field by field.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace platform::testing {

// Builds little-endian byte fixtures in tests.
class ByteWriter {
 public:
  ByteWriter& u16(uint32_t v) { return Put(v, 2); }
  ByteWriter& u32(uint32_t v) { return Put(v, 4); }
  // The cast keeps the two's complement bits, so -2 is written as FE FF.
  ByteWriter& i16(int v) { return Put(static_cast<uint32_t>(v), 2); }
  ByteWriter& i32(int v) { return Put(static_cast<uint32_t>(v), 4); }
  ByteWriter& i16s(std::initializer_list<int> values) {
    for (int v : values) i16(v);
    return *this;
  }
  ByteWriter& i32s(std::initializer_list<int> values) {
    for (int v : values) i32(v);
    return *this;
  }
  ByteWriter& append(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  std::size_t size() const { return bytes_.size(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  // Only the low count bytes of v are kept; higher ones are dropped silently. 0x4D42 with count 2
  // appends 42 4D.
  ByteWriter& Put(uint32_t v, int count) {
    for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }

  std::vector<uint8_t> bytes_;
};

}  // namespace platform::testing
