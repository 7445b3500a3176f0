#pragma once

#include <string>
#include <utility>
#include <vector>

#include "listing/directory_list_box.h"
#include "listing/folder_listing.h"

namespace listing {

// An invisible file list: the names of the files directly inside its folder
// (every name, with or without an extension; hidden ones and folders left
// out), sorted case-insensitively in the user's locale. Pointing it at the
// folder it already holds, compared without regard to letter case, does
// nothing, so files added since are not seen.
class FileListBox {
 public:
  // Where the list reads its folders: the disk unless told otherwise.
  void ReadFoldersWith(FolderOpener open) { open_folder_ = std::move(open); }
  // The folders whose reading failed part-way since last asked. The list
  // holds what was read, and pointing it at such a folder again reads it
  // again; telling the user is for the caller, once it has finished its
  // steps, since no listing failure may stop them.
  std::vector<std::string> TakeCutShortFolders() { return std::exchange(cut_short_, {}); }
  void SetDirectory(const std::string& path);
  // As SetDirectory(folders.Directory()), with the files the folder list has
  // just read there in place of a second reading of the folder.
  void SetDirectory(DirectoryListBox& folders);
  // The folder, in the form a folder list reports it.
  const std::string& Directory() const { return directory_; }
  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  // Holds `listing` as the files of the folder at `path`.
  void Hold(const std::string& path, Listing listing);

  FolderOpener open_folder_ = OpenDiskFolder;
  std::vector<std::string> cut_short_;
  std::string directory_;
  std::vector<std::string> items_;
  bool read_ = false;
};

}  // namespace listing
