#pragma once

#include <string>

#include "platform/codecs/bitmap.h"

namespace ui {

// Loads a picture file with the decoder chosen by the text after the last dot
// of its name (any letter case; a name without a dot has the empty extension).
// Throws ui::Exception with "Cannot open file <path>" when the file can't be
// read, "Unknown picture file extension (.<ext>)" when no decoder is registered
// for the extension, or the decoder's own message for damaged content.
platform::Bitmap LoadPictureFile(const std::string& path);

}  // namespace ui
