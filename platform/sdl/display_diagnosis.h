#pragma once

#include <string>

namespace platform {

// Why no real display could be opened, in words a user can act on: the X
// display named by DISPLAY and the reason connecting to it failed, or that
// none is named. Used only after SDL has found no display driver it can use.
std::string DescribeMissingDisplay();

}  // namespace platform
