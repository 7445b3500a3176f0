#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/files/folder_reader.h"
#include "platform/files/magazine_source.h"

namespace listing {

// A folder's entries, one at a time; the magazine's source gives them.
using platform::FolderEntry;
using platform::FolderReader;

// Opens a folder for reading its entries; null when it is missing or can't
// be opened at all. The lists read the disk unless given another.
using FolderOpener = std::function<std::unique_ptr<FolderReader>(const std::string& folder)>;
std::unique_ptr<FolderReader> OpenDiskFolder(const std::string& folder);
// The opener that reads the folders of `magazine`, which must outlive it.
FolderOpener FoldersOf(const platform::MagazineSource& magazine);

}  // namespace listing
