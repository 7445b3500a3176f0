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

}  // namespace listing
