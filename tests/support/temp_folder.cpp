/*
 * Gives tests real files to work with: a folder of their own to fill, pictures whose pixels encode
 * their position, and a reader for whole files. The constructor makes the folder, the writing
 * methods create missing parents below it and return full paths, and the destructor deletes the
 * tree.
 */
#include "tests/support/temp_folder.h"

#include <png.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder() {
  // mkdtemp replaces the X's in place, so afterwards this string holds the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  // With an error code a failed removal does not throw, which in a destructor would end the
  // program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::mkdir(const std::string& relative) const {
  std::filesystem::create_directories(path_ + relative);
  return path_ + relative;
}

std::string TempFolder::write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path full = path_ + relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return full.string();
}

std::string TempFolder::write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  return write(relative, std::string(bytes.begin(), bytes.end()));
}

std::string TempFolder::write_png(const std::string& relative, const platform::Bitmap& picture) const {
  std::filesystem::path full = path_ + relative;
  std::filesystem::create_directories(full.parent_path());
  // libpng's simplified API wants the structure zeroed before the version is set.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in little-endian memory
  // A row stride of 0 tells libpng that the rows follow each other without padding.
  if (!png_image_write_to_file(&image, full.c_str(), 0, picture.pixels.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + full.string());
  }
  return full.string();
}

// Red and green repeat every 256 pixels and blue tells the repeats apart: (300, 520) gives red 44,
// green 8 and blue 1 + 8 × 2 = 17. Colours are unique while x is below 2048 and y below 8192.
uint32_t PositionColor(int x, int y) {
  return platform::rgb(static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y % 256),
                       static_cast<uint8_t>((x / 256 + 8 * (y / 256)) % 256));
}

platform::Bitmap PositionPicture(int width, int height) {
  platform::Bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) b.set_pixel(x, y, PositionColor(x, y));
  }
  return b;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open is at its end at once, so a missing file looks the same as an
  // empty one.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TestdataFolder() {
  return std::string(QUORVEL_TESTDATA) + "/";
}

}  // namespace testing_support
