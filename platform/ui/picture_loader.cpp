#include "platform/ui/picture_loader.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/codecs/decoder.h"
#include "platform/system/native_files.h"
#include "platform/ui/exception.h"

namespace ui {

namespace {

std::string ExtensionOf(const std::string& path) {
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return "";
  for (size_t i = dot + 1; i < path.size(); ++i) {
    if (platform::IsPathSeparator(path[i])) return "";
  }
  return path.substr(dot + 1);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::FILE* f = platform::OpenFile(path, "rb");
  if (f == nullptr) return false;
  bool ok = true;
  uint8_t buffer[1 << 16];
  for (;;) {
    size_t n = std::fread(buffer, 1, sizeof buffer, f);
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (n < sizeof buffer) {
      ok = std::ferror(f) == 0;
      break;
    }
  }
  std::fclose(f);
  return ok;
}

}  // namespace

platform::Bitmap LoadPictureFile(const std::string& path) {
  const std::string ext = ExtensionOf(path);
  platform::DecodeFunction decode = platform::FindDecoder(ext);
  if (decode == nullptr) throw Exception("Unknown picture file extension (." + ext + ")");
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) throw Exception("Cannot open file " + path);
  platform::Decoded decoded = decode(bytes);
  if (!decoded.ok()) throw Exception(decoded.error);
  return std::move(decoded.bitmap);
}

}  // namespace ui
