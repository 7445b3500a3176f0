#pragma once

#include <cstdint>

namespace skin {

// The skin is exactly this size (background.jpg is the whole window): the
// display runs at it while the reader is shown, and the main window's client
// area is this size.
inline constexpr int32_t kWidth = 1024;
inline constexpr int32_t kHeight = 768;

}  // namespace skin
