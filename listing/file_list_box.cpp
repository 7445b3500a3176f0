/*
 * Fills the file list by reading a folder or by taking over what a folder list has just read. Both
 * ways end in Hold, which sorts the names.
 */
#include "listing/file_list_box.h"

#include <optional>

#include "listing/folder_listing.h"
#include "listing/folder_path.h"
#include "listing/name_order.h"

namespace listing {

void FileListBox::SetDirectory(const std::string& path) {
  if (read_ && SamePathIgnoringCase(path, directory_)) return;
  Hold(path, ListEntries(WithoutTrailingSeparator(path), false, open_folder_));
}

void FileListBox::SetDirectory(DirectoryListBox& folders) {
  // Taken before the paths are compared, so the files are used up even when this list already
  // holds the folder.
  std::optional<Listing> files = folders.TakeFiles();
  if (!files) {
    SetDirectory(folders.Directory());
  } else if (!read_ || !SamePathIgnoringCase(folders.Directory(), directory_)) {
    Hold(folders.Directory(), std::move(*files));
  }
}

void FileListBox::Hold(const std::string& path, Listing listing) {
  read_ = true;
  directory_ = WithoutTrailingSeparator(path);
  items_ = std::move(listing.names);
  SortNames(items_);
  if (listing.cut_short) {
    // The partial names stay listed, but the next SetDirectory on this folder reads it again.
    read_ = false;
    cut_short_.push_back(directory_);
  }
}

}  // namespace listing
