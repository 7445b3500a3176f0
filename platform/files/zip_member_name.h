#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What a member's name in a zip archive comes to inside the magazine.
struct ZipMemberName {
  // The folders on the way and the member's own name; never empty when taken.
  std::vector<std::string> parts;
  // The name ended in a separator: the member is a folder.
  bool is_folder = false;
  // Why the member is left out of the magazine; empty when it is taken.
  std::string refusal;
};

// Splits a member's name (already UTF-8) into its parts. Backslashes count as
// separators, as old Windows tools wrote them; empty and "." parts are
// dropped. A name that is absolute ("/etc/x", "C:\x") or climbs with ".." is
// refused: nothing of the archive may name a place outside the magazine.
ZipMemberName ParseZipMemberName(const std::string& name);

// Whether a member counts as hidden: named with a leading dot, or marked
// hidden or system by a Windows tool (`attributes` are the member's external
// attributes, `made_on` the system that made it, as the archive records
// them). An archive is the same file on every system, so the rule is the
// same on all: both readers list the same entries of one archive.
bool IsHiddenZipMember(const std::string& own_name, uint8_t made_on, uint32_t attributes);

}  // namespace platform
