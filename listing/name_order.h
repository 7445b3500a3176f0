#pragma once

#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/folder_reader.h"
#include "platform/files/magazine_source.h"

namespace listing {

// Compares two names as the lists sort them: without regard to letter case,
// in the collation of the user's locale (set by the program at start).
// Negative, zero or positive, as strcmp.
int CompareNames(const std::string& a, const std::string& b);

// Sorts names in that order; names that compare equal keep a stable order.
void SortNames(std::vector<std::string>& names);

// A folder's entries, one at a time; the magazine's source gives them.
using platform::FolderEntry;
using platform::FolderReader;

// Opens a folder for reading its entries; null when it is missing or can't
// be opened at all. The lists read the disk unless given another.
using FolderOpener = std::function<std::unique_ptr<FolderReader>(const std::string& folder)>;
std::unique_ptr<FolderReader> OpenDiskFolder(const std::string& folder);
// The opener that reads the folders of `magazine`, which must outlive it.
FolderOpener FoldersOf(const platform::MagazineSource& magazine);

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

// Whether two paths are the same text without regard to letter case.
bool SamePathIgnoringCase(const std::string& a, const std::string& b);

// The path without trailing separators; the root ("/", "C:\\") keeps its one.
std::string WithoutTrailingSeparator(const std::string& path);

}  // namespace listing
