/*
 * Works out from a zip member's recorded name and attributes where it belongs in the magazine,
 * whether it is refused, and whether it is hidden. It works on the values alone and touches
 * neither archive nor disk.
 */
#include "platform/files/zip_member_name.h"

namespace platform {

namespace {

bool StartsWithDrive(const std::string& name) {
  const unsigned char c = name.size() >= 2 ? static_cast<unsigned char>(name[0]) : 0;
  // For a name shorter than two characters c is 0, so the letter test fails before name[1] is
  // read.
  return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && name[1] == ':';
}

}  // namespace

ZipMemberName ParseZipMemberName(const std::string& name) {
  ZipMemberName member;
  std::string text = name;
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  if (text.empty()) {
    member.refusal = "A member without a name";
    return member;
  }
  // Backslashes are already slashes here, so "\x" is caught as well as "/x".
  if (text[0] == '/' || StartsWithDrive(text)) {
    member.refusal = "An absolute path, outside the magazine";
    return member;
  }
  member.is_folder = text.back() == '/';
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    if (part == "..") {
      // Drops the parts gathered so far, so that a refused name carries none.
      member.parts.clear();
      member.refusal = "A path with \"..\", outside the magazine";
      return member;
    }
    // "a//./b/" comes to the parts "a" and "b".
    if (!part.empty() && part != ".") member.parts.push_back(part);
    start = end + 1;
  }
  if (member.parts.empty()) member.refusal = "A member without a name";
  return member;
}

bool IsHiddenZipMember(const std::string& own_name, uint8_t made_on, uint32_t attributes) {
  if (!own_name.empty() && own_name[0] == '.') return true;
  // The systems whose tools store the DOS attributes in the low byte:
  // MS-DOS and Windows (0), NTFS (10) and VFAT (14).
  constexpr uint32_t kHidden = 0x02;
  constexpr uint32_t kSystem = 0x04;
  // For other systems the low byte is not taken as DOS attributes, so only the leading dot can
  // hide their members.
  if (made_on != 0 && made_on != 10 && made_on != 14) return false;
  return (attributes & (kHidden | kSystem)) != 0;
}

}  // namespace platform
