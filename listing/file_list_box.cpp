#include "listing/file_list_box.h"

#include "listing/name_order.h"

namespace listing {

void FileListBox::SetDirectory(const std::string& path) {
  if (read_ && SamePathIgnoringCase(path, directory_)) return;
  read_ = true;
  directory_ = WithoutTrailingSeparator(path);
  Listing listing = ListEntries(directory_, false, open_folder_);
  items_ = std::move(listing.names);
  SortNames(items_);
  if (listing.cut_short) {
    read_ = false;
    cut_short_.push_back(directory_);
  }
}

}  // namespace listing
