#include "listing/path_ignoring_case.h"

#include <vector>

#include "listing/folder_listing.h"
#include "listing/folder_path.h"
#include "platform/files/native_files.h"

namespace listing {

namespace {

// The entry of `folder` that Windows would open for `name`.
std::string FindName(const platform::MagazineSource& magazine, const std::string& folder, const std::string& name,
                     bool is_folder) {
  // Where the exact name exists (as anything, a link that leads nowhere
  // included) it wins: a magazine that reads today reads the same.
  if (magazine.Exists(folder + name)) return name;
  std::string found;
  for (const std::string& candidate : ListEntries(folder, is_folder, FoldersOf(magazine)).names) {
    if (!SamePathIgnoringCase(candidate, name)) continue;
    // Several spellings can only exist here, never on Windows: take the same one every time.
    if (found.empty() || candidate < found) found = candidate;
  }
  return found.empty() ? name : found;
}

}  // namespace

std::string PathIgnoringCase(const platform::MagazineSource& magazine, const std::string& folder,
                             const std::string& relative) {
  if (magazine.FindsNamesIgnoringCase()) return folder + relative;
  std::string path = folder;
  size_t start = 0;
  while (start < relative.size()) {
    size_t end = start;
    while (end < relative.size() && !platform::IsPathSeparator(relative[end])) ++end;
    const bool is_folder = end < relative.size();
    path += FindName(magazine, path, relative.substr(start, end - start), is_folder);
    if (is_folder) path += relative[end];
    start = end + 1;
  }
  return path;
}

}  // namespace listing
