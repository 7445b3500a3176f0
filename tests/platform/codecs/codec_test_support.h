#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/codecs/bitmap.h"

namespace platform::testing {

// The third-party corpora, kept in the project's tests/data.
inline std::filesystem::path TestdataDir() { return QUORVEL_TESTDATA; }

// A missing corpus is a broken checkout, not a reason to skip.
#define REQUIRE_TESTDATA(sub)                                                                 \
  ASSERT_TRUE(std::filesystem::is_directory(::platform::testing::TestdataDir() / (sub)))     \
      << "test corpus not found: " << (::platform::testing::TestdataDir() / (sub))

inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files of a folder with the given extension, sorted by name.
inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir, const std::string& extension) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

inline int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// The largest difference of any channel of any pixel; pictures of different
// sizes differ by 256. Where both pixels are fully transparent, their colour
// does not count.
inline int MaxChannelDifference(const Bitmap& a, const Bitmap& b) {
  if (a.width != b.width || a.height != b.height) return 256;
  int worst = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if ((a.pixels[i] >> 24) == 0 && (b.pixels[i] >> 24) == 0) continue;
    for (int shift = 0; shift < 32; shift += 8) {
      worst = std::max(worst, std::abs(Channel(a.pixels[i], shift) - Channel(b.pixels[i], shift)));
    }
  }
  return worst;
}

}  // namespace platform::testing
