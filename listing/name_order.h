#pragma once

#include <string>
#include <vector>

namespace listing {

// Compares two names as the lists sort them: without regard to letter case,
// in the collation of the user's locale (set by the program at start).
// Negative, zero or positive, as strcmp.
int CompareNames(const std::string& a, const std::string& b);

// Sorts names in that order; names that compare equal keep a stable order.
void SortNames(std::vector<std::string>& names);

// The entries directly inside `folder`, without "." and ".." and without
// hidden ones (on Windows those marked hidden or system, elsewhere a name
// starting with "."): its subfolders when `folders` is
// true, its other entries otherwise. Nothing for a folder that is missing or
// can't be read.
std::vector<std::string> ListEntries(const std::string& folder, bool folders);

// Whether two paths are the same text without regard to letter case.
bool SamePathIgnoringCase(const std::string& a, const std::string& b);

// The path without trailing separators; the root ("/", "C:\\") keeps its one.
std::string WithoutTrailingSeparator(const std::string& path);

}  // namespace listing
