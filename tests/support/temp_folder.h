#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/codecs/bitmap.h"

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes. Tests build magazines in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with a trailing separator, as the program folder is given.
  const std::string& path() const { return path_; }
  // Creates a folder (and its parents) below this one; returns its full path.
  std::string mkdir(const std::string& relative) const;
  // Writes a file below this one, creating its folders; returns its full path.
  std::string write(const std::string& relative, const std::string& bytes) const;
  std::string write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  // Writes a picture as PNG.
  std::string write_png(const std::string& relative, const platform::Bitmap& picture) const;

 private:
  std::string path_;
};

// A picture of the given size in which every pixel's colour tells its place:
// red = x mod 256, green = y mod 256, blue = (x / 256 + 8 * (y / 256)) mod 256.
platform::Bitmap PositionPicture(int width, int height);
uint32_t PositionColor(int x, int y);

// Reads a whole file; empty when it can't be read.
std::vector<uint8_t> ReadFile(const std::string& path);

// The third-party corpora folder (tests/data), with a trailing separator.
std::string TestdataFolder();

}  // namespace testing_support
