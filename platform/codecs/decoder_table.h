#pragma once

#include <string_view>

#include "platform/codecs/decoder.h"

namespace platform {

// The decoder registered for a file extension (without its dot, any letter
// case): one of those in the list of picture formats, picture_formats.txt.
// Null for any other extension.
DecodeFunction FindDecoder(std::string_view extension);

}  // namespace platform
