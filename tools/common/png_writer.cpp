#include "tools/common/png_writer.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

#include "platform/files/native_files.h"

namespace tools {

bool WritePng(const std::string& path, const platform::Bitmap& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in little-endian memory
  // libpng would open the file by its narrow name, which Windows reads in its
  // ANSI code page; the path is UTF-8, so the file is opened here.
  std::FILE* file = platform::OpenFile(path, "wb");
  if (file == nullptr) return false;
  const bool written = png_image_write_to_stdio(&image, file, 0, picture.pixels.data(), 0, nullptr) != 0;
  if (std::fclose(file) == 0 && written) return true;
  std::error_code error;
  std::filesystem::remove(platform::NativePath(path), error);  // no half-written picture
  return false;
}

}  // namespace tools
