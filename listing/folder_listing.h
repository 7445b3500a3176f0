#pragma once

#include <string>
#include <vector>

#include "listing/folder_opener.h"
#include "platform/files/magazine_source.h"

namespace listing {

// What a listing found, and whether reading stopped early on an error; a
// folder that is missing or can't be opened at all is simply empty.
struct Listing {
  std::vector<std::string> names;
  bool cut_short = false;
};

// The entries directly inside `folder`, without "." and ".." and without
// hidden ones: its subfolders when `folders` is true, its other entries
// otherwise, in the order the folder gives them.
Listing ListEntries(const std::string& folder, bool folders, const FolderOpener& open = OpenDiskFolder);
Listing ListEntries(FolderReader& reader, bool folders);

// Both kinds of ListEntries from one reading of the folder, for the folder
// list and the file list that show the same folder.
struct FolderListing {
  std::vector<std::string> folders;
  std::vector<std::string> files;
  bool cut_short = false;
};
FolderListing ListFoldersAndFiles(const std::string& folder, const FolderOpener& open = OpenDiskFolder);

// Every entry directly inside `folder` of `magazine`, hidden ones and
// subfolders included (without "." and ".."), in the order the folder gives
// them: what a check of a magazine compares with what the lists show.
std::vector<FolderEntry> AllEntries(const platform::MagazineSource& magazine, const std::string& folder);

// The message for a folder whose reading failed part-way: the list holds
// what was read before, and the user is told it is not all.
std::string CutShortMessage(const std::string& folder);

}  // namespace listing
