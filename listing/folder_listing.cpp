/*
 * Turns a folder's entries into lists of names. The filtered listings share one pass that sorts
 * entries into folders and files, and the single-kind ones then keep one half.
 */
#include "listing/folder_listing.h"

#include <memory>
#include <system_error>
#include <utility>

namespace listing {

namespace {

FolderListing ListBothKinds(FolderReader& reader) {
  FolderListing listing;
  FolderEntry entry;
  std::error_code error;
  while (reader.Next(entry, error)) {
    if (entry.name.empty() || entry.hidden) continue;
    (entry.is_folder ? listing.folders : listing.files).push_back(std::move(entry.name));
  }
  // Next returns false at the end and on an error alike; only the error code tells them apart.
  // Names read before the error are kept.
  listing.cut_short = static_cast<bool>(error);
  return listing;
}

}  // namespace

Listing ListEntries(FolderReader& reader, bool folders) {
  FolderListing both = ListBothKinds(reader);
  return {std::move(folders ? both.folders : both.files), both.cut_short};
}

FolderListing ListFoldersAndFiles(const std::string& folder, const FolderOpener& open) {
  std::unique_ptr<FolderReader> reader = open(folder);
  // A folder that does not open gives empty lists with cut_short false, so it is not reported as
  // partly read.
  if (!reader) return {};
  return ListBothKinds(*reader);
}

Listing ListEntries(const std::string& folder, bool folders, const FolderOpener& open) {
  std::unique_ptr<FolderReader> reader = open(folder);
  if (!reader) return {};
  return ListEntries(*reader, folders);
}

// Reads the entries directly, since ListBothKinds would drop the hidden ones and reduce the rest
// to bare names.
std::vector<FolderEntry> AllEntries(const platform::MagazineSource& magazine, const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::unique_ptr<FolderReader> reader = magazine.OpenFolder(folder);
  if (!reader) return entries;
  FolderEntry entry;
  std::error_code error;
  while (reader->Next(entry, error)) {
    if (!entry.name.empty()) entries.push_back(entry);
  }
  return entries;
}

std::string CutShortMessage(const std::string& folder) { return "Cannot read the whole folder " + folder; }

}  // namespace listing
