#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/codecs/bitmap.h"
#include "platform/files/magazine_source.h"

namespace ui {

// The largest picture file the loader reads. The pixel bound of the decoders
// already caps what a picture costs once decoded; this caps what its file
// costs before. A 24-bit BMP of 6,000 x 6,000 pixels (108 MB) still fits.
inline constexpr uint64_t kMaxPictureFileBytes = uint64_t{128} << 20;

// Loads a picture file with the decoder chosen by the text after the last dot
// of its name (any letter case; a name without a dot has the empty extension).
// Throws ui::Exception with "Cannot open file <path>" when the file can't be
// read or is not a regular file (a folder, a FIFO), "Picture file too large
// (over 128 MiB): <path>" beyond kMaxPictureFileBytes, "Unknown picture file
// extension (.<ext>)" when no decoder is registered for the extension, or the
// decoder's own message for damaged content.
// The file is read from `magazine`; without one, from the disk.
platform::Bitmap LoadPictureFile(const platform::MagazineSource& magazine, const std::string& path);
platform::Bitmap LoadPictureFile(const std::string& path);

// What the loader does with a file's bytes once read, for bytes from elsewhere.
platform::Bitmap DecodePicture(const std::string& extension, std::span<const uint8_t> bytes);

}  // namespace ui
