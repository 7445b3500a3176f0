#include "platform/ui/picture_loader.h"

#include <vector>

#include "platform/codecs/decoder_table.h"
#include "platform/files/native_files.h"
#include "platform/files/file_reading.h"
#include "platform/files/folder_source.h"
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

platform::DecodeFunction DecoderFor(const std::string& extension) {
  platform::DecodeFunction decode = platform::FindDecoder(extension);
  if (decode == nullptr) throw Exception("Unknown picture file extension (." + extension + ")");
  return decode;
}

}  // namespace

platform::Bitmap LoadPictureFile(const std::string& path) { return LoadPictureFile(platform::DiskFiles(), path); }

platform::Bitmap LoadPictureFile(const platform::MagazineSource& magazine, const std::string& path) {
  // An unknown extension is told before the file is even looked at.
  const std::string extension = ExtensionOf(path);
  DecoderFor(extension);
  std::vector<uint8_t> bytes;
  switch (magazine.ReadFile(path, 0, 0, kMaxPictureFileBytes, bytes)) {
    case platform::FileReadResult::Read:
      break;
    case platform::FileReadResult::Unusable:
      throw Exception("Cannot open file " + path);
    case platform::FileReadResult::TooLarge:
      throw Exception("Picture file too large (over " + std::to_string(kMaxPictureFileBytes >> 20) +
                      " MiB): " + path);
  }
  return DecodePicture(extension, bytes);
}

platform::Bitmap DecodePicture(const std::string& extension, std::span<const uint8_t> bytes) {
  platform::Decoded decoded = DecoderFor(extension)(bytes);
  if (!decoded.ok()) throw Exception(decoded.error);
  // An alpha channel that hides nothing is dropped: the picture is then drawn
  // by plain copies, and a page scrolls without blending a pixel.
  if (decoded.bitmap.has_alpha && !platform::AnyTransparency(decoded.bitmap)) decoded.bitmap.has_alpha = false;
  return std::move(decoded.bitmap);
}

}  // namespace ui
