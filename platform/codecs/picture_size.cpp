#include "platform/codecs/picture_size.h"

#include "platform/codecs/decoder.h"

namespace platform {

std::string CheckPictureSize(int64_t width, int64_t height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width <= 0 || height <= 0) return "Invalid picture size (" + size + ")";
  // Dividing instead of multiplying keeps the test free of overflow even for
  // sizes near the limits of int64_t.
  if (static_cast<uint64_t>(width) > kMaxPicturePixels / static_cast<uint64_t>(height)) {
    return "Picture too large (" + size + ")";
  }
  return {};
}

}  // namespace platform
