#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/files/magazine_source.h"

namespace platform {

// A magazine that is a folder on disk: reads the files and folders at the
// paths it is given, through the system, as the reader always has.
class FolderSource final : public MagazineSource {
 public:
  // `folder` is given with its trailing separator.
  explicit FolderSource(std::string folder) : folder_(std::move(folder)) {}

  const std::string& Folder() const override { return folder_; }
  std::unique_ptr<FolderReader> OpenFolder(const std::string& path) const override;
  bool Exists(const std::string& path) const override;
  FileReadResult ReadFile(const std::string& path, uint64_t offset, uint64_t length, uint64_t max_bytes,
                          std::vector<uint8_t>& bytes) const override;
  bool FindsNamesIgnoringCase() const override;

 private:
  std::string folder_;
};

// The disk itself, for reading files that belong to no magazine in
// particular (tests, tools); it holds no state.
const MagazineSource& DiskFiles();

}  // namespace platform
