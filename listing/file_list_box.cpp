#include "listing/file_list_box.h"

#include "listing/name_order.h"

namespace listing {

void FileListBox::SetDirectory(const std::string& path) {
  if (read_ && SamePathIgnoringCase(path, directory_)) return;
  read_ = true;
  directory_ = WithoutTrailingSeparator(path);
  items_ = ListEntries(directory_, false);
  SortNames(items_);
}

}  // namespace listing
