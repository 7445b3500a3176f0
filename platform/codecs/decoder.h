#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/codecs/bitmap.h"

namespace platform {

// A picture larger than this many pixels is refused before anything is
// allocated for it: 2^28 pixels is a gigabyte of decoded picture.
inline constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 28;

// What a decoder gives back: the picture, or a short message saying why the
// bytes are not a picture of its format ("Invalid BMP header", ...).
struct Decoded {
  Bitmap bitmap;
  std::string error;

  bool ok() const { return error.empty(); }
  static Decoded failure(std::string message) {
    Decoded d;
    d.error = std::move(message);
    return d;
  }
};

// A decoder takes the whole file's bytes. It must survive any input: it never
// crashes, never reads outside `bytes` and never allocates without bound.
using DecodeFunction = Decoded (*)(std::span<const uint8_t> bytes);

}  // namespace platform
