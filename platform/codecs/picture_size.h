#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Why a picture of width x height pixels cannot be decoded, or an empty
// string when it can. Every decoder asks this before allocating the picture,
// so a lying header costs nothing: sizes of zero or less are invalid, and
// anything over kMaxPicturePixels is refused as too large.
std::string CheckPictureSize(int64_t width, int64_t height);

}  // namespace platform
