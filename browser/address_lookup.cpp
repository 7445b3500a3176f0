// Addresses are checked before the reader opens, so that the page's start
// screen can say what a link names that the magazine does not hold. The
// lists are read as the reader's own lists read them.
#include "browser/address_lookup.h"

#include <optional>
#include <vector>

#include "listing/directory_list_box.h"
#include "listing/file_list_box.h"
#include "listing/path_ignoring_case.h"
#include "main_window/form1.h"

std::string browser::NotHeldMessage(const ReaderAddress& address, int missing) {
  std::string shown = address.section;
  if (missing > 1) shown += "/" + address.category;
  if (missing > 2) shown += "/" + address.entry;
  return "This magazine holds no " + shown + ".";
}

std::string browser::NotAnAddressMessage(const std::string& text) {
  return "#" + text + " names nothing in this magazine.";
}

std::string browser::MissingFromMagazine(const platform::MagazineSource& magazine, const std::string& text) {
  const std::optional<ReaderAddress> address = ParseReaderAddress(text);
  if (!address) return NotAnAddressMessage(text);
  if (address->category.empty()) return {};

  listing::DirectoryListBox sections;
  sections.ReadFoldersWith(listing::FoldersOf(magazine));
  sections.SetDirectory(listing::PathIgnoringCase(magazine, magazine.Folder(), SectionFolder(address->section)));
  const std::vector<std::string> categories = sections.Subfolders();
  const std::optional<size_t> k = FindName(categories, address->category);
  if (!k) return NotHeldMessage(*address, 2);
  if (address->entry.empty()) return {};

  listing::DirectoryListBox category;
  category.ReadFoldersWith(listing::FoldersOf(magazine));
  category.SetDirectory(sections.Directory() + platform::kPathSeparator + categories[*k]);
  listing::FileListBox files;
  files.ReadFoldersWith(listing::FoldersOf(magazine));
  files.SetDirectory(category);
  if (!FindName(files.Items(), address->entry)) return NotHeldMessage(*address, 3);
  return {};
}
