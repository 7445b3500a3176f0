#include "listing/file_list_box.h"

#include "listing/name_order.h"
#include "platform/ui/exception.h"

namespace listing {

void FileListBox::SetDirectory(const std::string& path) {
  if (read_ && SamePathIgnoringCase(path, directory_)) return;
  read_ = true;
  directory_ = WithoutTrailingSeparator(path);
  Listing listing = ListEntries(directory_, false);
  items_ = std::move(listing.names);
  SortNames(items_);
  if (listing.cut_short) {
    // What was read is listed, the error is told, and the next pointing at
    // this folder reads it again.
    read_ = false;
    throw ui::Exception(CutShortMessage(directory_));
  }
}

}  // namespace listing
