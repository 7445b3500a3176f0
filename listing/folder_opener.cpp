/*
 * Supplies the two folder openers, both forwarding to a source's OpenFolder: the disk's, or that
 * of a magazine held by reference.
 */
#include "listing/folder_opener.h"

#include "platform/files/folder_source.h"

namespace listing {

std::unique_ptr<FolderReader> OpenDiskFolder(const std::string& folder) {
  return platform::DiskFiles().OpenFolder(folder);
}

FolderOpener FoldersOf(const platform::MagazineSource& magazine) {
  return [&magazine](const std::string& folder) { return magazine.OpenFolder(folder); };
}

}  // namespace listing
