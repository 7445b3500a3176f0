#include "skin/skin.h"

#include "skin/embedded_file.h"

namespace skin {

std::span<const uint8_t> File(std::string_view name) {
  // A handful of pictures: a linear search is as fast as anything else.
  for (const detail::EmbeddedFile& file : detail::EmbeddedFiles()) {
    if (file.name == name) return file.bytes;
  }
  return {};
}

}  // namespace skin
