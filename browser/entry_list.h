#pragma once

#include <string>

// What the entry list makes of an entry's name, for programs that check a
// magazine before it is read.
namespace browser {

// Names wider than this are cut off at the list's right edge.
inline constexpr int kListMaxWidth = 115;

// An ASCII entry is a page when its name's last three characters are "png",
// in any letter case: logo.xpng and a file named png count too.
bool EndsLikeAPage(const std::string& name);

}  // namespace browser
