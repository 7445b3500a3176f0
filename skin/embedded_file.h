#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The table of embedded pictures, written at build time by embed_files.cmake.
namespace skin::detail {

struct EmbeddedFile {
  std::string_view name;
  std::span<const uint8_t> bytes;
};

// Every embedded picture, in the order skin/CMakeLists.txt lists them.
std::span<const EmbeddedFile> EmbeddedFiles();

}  // namespace skin::detail
