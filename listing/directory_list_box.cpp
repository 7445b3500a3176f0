#include "listing/directory_list_box.h"

#include <algorithm>

#include "listing/folder_listing.h"
#include "listing/folder_path.h"
#include "listing/name_order.h"
#include "platform/files/native_files.h"

namespace listing {

void DirectoryListBox::SetDirectory(const std::string& path) {
  // Files kept from an earlier reading are never handed out for this one.
  files_.reset();
  // The same path again (a path given with a trailing separator never is,
  // since the folder is held without one) leaves the list as it was read.
  if (item_index_ >= 0 && complete_ && SamePathIgnoringCase(path, directory_)) return;
  directory_ = WithoutTrailingSeparator(path);

  items_.clear();
  // The root, then each folder on the way down, the last being the folder itself.
  // The root is "/", or the drive's root ("C:\\") on Windows.
  size_t start = std::max<size_t>(platform::RootLength(directory_), 1);
  items_.push_back(platform::RootLength(directory_) > 1 ? directory_.substr(0, start) : std::string(1, platform::kPathSeparator));
  while (start < directory_.size()) {
    size_t end = start;
    while (end < directory_.size() && !platform::IsPathSeparator(directory_[end])) ++end;
    if (end > start) items_.push_back(directory_.substr(start, end - start));
    start = end + 1;
  }
  item_index_ = static_cast<int>(items_.size()) - 1;

  FolderListing listing = ListFoldersAndFiles(directory_, open_folder_);
  files_ = Listing{std::move(listing.files), listing.cut_short};
  std::vector<std::string>& subfolders = listing.folders;
  SortNames(subfolders);
  for (const std::string& name : subfolders) {
    // Of two names that compare equal only one is listed.
    if (static_cast<int>(items_.size()) > item_index_ + 1 && CompareNames(items_.back(), name) == 0) continue;
    items_.push_back(name);
  }
  complete_ = !listing.cut_short;
  if (listing.cut_short) cut_short_.push_back(directory_);
}

std::string DirectoryListBox::CurrentName() const {
  return item_index_ >= 0 ? items_[static_cast<size_t>(item_index_)] : std::string();
}

std::vector<std::string> DirectoryListBox::Subfolders() const {
  if (item_index_ < 0) return {};
  return {items_.begin() + item_index_ + 1, items_.end()};
}

}  // namespace listing
