#include "listing/directory_list_box.h"

#include "listing/name_order.h"
#include "platform/ui/exception.h"

namespace listing {

void DirectoryListBox::SetDirectory(const std::string& path) {
  // The same path again (a path given with a trailing separator never is,
  // since the folder is held without one) leaves the list as it was read.
  if (item_index_ >= 0 && complete_ && SamePathIgnoringCase(path, directory_)) return;
  directory_ = WithoutTrailingSeparator(path);

  items_.clear();
  // The root, then each folder on the way down, the last being the folder itself.
  items_.push_back("/");
  size_t start = 1;
  while (start < directory_.size()) {
    size_t end = directory_.find('/', start);
    if (end == std::string::npos) end = directory_.size();
    if (end > start) items_.push_back(directory_.substr(start, end - start));
    start = end + 1;
  }
  item_index_ = static_cast<int>(items_.size()) - 1;

  Listing listing = ListEntries(directory_, true);
  std::vector<std::string>& subfolders = listing.names;
  SortNames(subfolders);
  for (const std::string& name : subfolders) {
    // Of two names that compare equal only one is listed.
    if (static_cast<int>(items_.size()) > item_index_ + 1 && CompareNames(items_.back(), name) == 0) continue;
    items_.push_back(name);
  }
  // What was read is listed, the error is told, and the next pointing at
  // this folder reads it again.
  complete_ = !listing.cut_short;
  if (listing.cut_short) throw ui::Exception(CutShortMessage(directory_));
}

std::string DirectoryListBox::CurrentName() const {
  return item_index_ >= 0 ? items_[static_cast<size_t>(item_index_)] : std::string();
}

std::vector<std::string> DirectoryListBox::Subfolders() const {
  if (item_index_ < 0) return {};
  return {items_.begin() + item_index_ + 1, items_.end()};
}

}  // namespace listing
