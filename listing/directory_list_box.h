#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "listing/folder_listing.h"

namespace listing {

// An invisible folder list. Pointed at a folder it holds, in this order: the
// root, each folder on the way down from it, the folder itself as the current
// item, and then the folder's subfolders (sorted case-insensitively in the
// user's locale, hidden ones and "." and ".." left out; of two names that
// compare equal only one). Pointing it at the folder it already holds,
// compared without regard to letter case, does nothing.
class DirectoryListBox {
 public:
  // Where the list reads its folders: the disk unless told otherwise.
  void ReadFoldersWith(FolderOpener open) { open_folder_ = std::move(open); }
  // The folders whose reading failed part-way since last asked. The list
  // holds what was read, and pointing it at such a folder again reads it
  // again; telling the user is for the caller, once it has finished its
  // steps, since no listing failure may stop them.
  std::vector<std::string> TakeCutShortFolders() { return std::exchange(cut_short_, {}); }
  // The path may end in a separator or not.
  void SetDirectory(const std::string& path);
  // The folder, without a trailing separator; only the root keeps it.
  const std::string& Directory() const { return directory_; }

  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // The position of the current item (the folder itself); -1 before any folder.
  int ItemIndex() const { return item_index_; }
  // The current item's text: the folder's own name.
  std::string CurrentName() const;
  // The items after the current item: the subfolders, in list order.
  std::vector<std::string> Subfolders() const;
  // The files (as ListEntries gives them) that the last SetDirectory found
  // when it read its folder, for a file list pointed at the same folder right
  // after, so that the folder is read once. Taken once; nothing when that
  // call read nothing.
  std::optional<Listing> TakeFiles() { return std::exchange(files_, std::nullopt); }

 private:
  FolderOpener open_folder_ = OpenDiskFolder;
  std::vector<std::string> cut_short_;
  std::string directory_;
  std::vector<std::string> items_;
  int item_index_ = -1;
  bool complete_ = true;  // false after a reading that failed part-way
  std::optional<Listing> files_;
};

}  // namespace listing
