/*
 * Decides from what lies at the path, not from its extension, whether to build a folder source or
 * hand the file to the zip reader.
 */
#include "platform/files/magazine_opening.h"

#include <filesystem>

#include "platform/files/folder_source.h"
#include "platform/files/native_files.h"
#include "platform/files/zip_source.h"

namespace platform {

std::unique_ptr<MagazineSource> OpenMagazine(const std::string& path, std::string& error) {
  std::error_code failure;
  std::filesystem::path native = std::filesystem::absolute(NativePath(path), failure);
  if (failure) native = NativePath(path);
  // Normalising works on the text alone and may leave a trailing separator. The loop below strips
  // it but stops at the root, so "/" stays whole.
  std::string full = Utf8Text(native.lexically_normal());
  while (full.size() > RootLength(full) && IsPathSeparator(full.back())) full.pop_back();

  const std::filesystem::file_status status = std::filesystem::status(NativePath(full), failure);
  if (std::filesystem::is_directory(status)) {
    // A root already ends in a separator and must not get a second one: "/" stays, "/mags/one"
    // becomes "/mags/one/".
    return std::make_unique<FolderSource>(IsPathSeparator(full.back()) ? full : full + kPathSeparator);
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "No magazine folder or zip archive at " + full;
    return nullptr;
  }
  return ZipSource::Open(full, error);
}

}  // namespace platform
