/*
 * Compares and trims folder paths purely as text, without looking at the disk.
 */
#include "listing/folder_path.h"

#include <strings.h>

#include <algorithm>

#include "platform/files/native_files.h"

namespace listing {

bool SamePathIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

std::string WithoutTrailingSeparator(const std::string& path) {
  std::string out = path;
  // The minimum of 1 keeps a lone "/" from being trimmed to nothing, whatever RootLength returns.
  const size_t root = std::max<size_t>(platform::RootLength(out), 1);
  while (out.size() > root && platform::IsPathSeparator(out.back())) out.pop_back();
  return out;
}

}  // namespace listing
