#pragma once

#include <string>

namespace listing {

// How the lists keep and compare the path of the folder they show.

// Whether two paths are the same text without regard to letter case.
bool SamePathIgnoringCase(const std::string& a, const std::string& b);

// The path without trailing separators; the root ("/", "C:\\") keeps its one.
std::string WithoutTrailingSeparator(const std::string& path);

}  // namespace listing
