#pragma once

#include <string>

#include "platform/codecs/bitmap.h"

namespace tools {

// Writes 0xAARRGGBB pixels as an 8-bit RGBA PNG; false when the file can't be written.
bool WritePng(const std::string& path, const platform::Bitmap& picture);

}  // namespace tools
