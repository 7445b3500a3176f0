/*
 * Serves a magazine straight from the disk. Paths arrive complete, so they are used as given and
 * the stored folder is not put in front of them. Listing goes through DiskFolderReader, which
 * wraps a directory iterator, and file contents come from ReadRegularFile.
 */
#include "platform/files/folder_source.h"

#include <filesystem>

#include "platform/files/native_files.h"

namespace platform {

namespace {

// The real folder, through the standard library. Entries whose kind can't
// be told (a link that loops or leads nowhere) count as files.
class DiskFolderReader : public FolderReader {
 public:
  explicit DiskFolderReader(const std::string& folder) : it_(NativePath(folder), open_error_) {}
  bool opened() const { return !open_error_; }

  bool Next(FolderEntry& entry, std::error_code& error) override {
    if (started_) {
      // A new iterator already stands on the first entry, so it moves only from the second call
      // on; moving at once would skip that entry.
      it_.increment(error);
      if (error) return false;
    }
    started_ = true;
    if (it_ == std::filesystem::directory_iterator()) return false;
    entry.name = Utf8Text(it_->path().filename());
    entry.hidden = IsHiddenEntry(*it_, entry.name);
    std::error_code kind_error;
    entry.is_folder = it_->is_directory(kind_error);
    return true;
  }

 private:
  // Must stay declared before it_, whose constructor writes the opening error into it.
  std::error_code open_error_;
  std::filesystem::directory_iterator it_;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<FolderReader> FolderSource::OpenFolder(const std::string& path) const {
  auto reader = std::make_unique<DiskFolderReader>(path);
  if (!reader->opened()) return nullptr;
  return reader;
}

bool FolderSource::Exists(const std::string& path) const {
  std::error_code error;
  // symlink_status looks at the link itself, not its target. A failed lookup counts as nothing
  // there.
  return std::filesystem::exists(std::filesystem::symlink_status(NativePath(path), error));
}

FileReadResult FolderSource::ReadFile(const std::string& path, uint64_t offset, uint64_t length,
                                      uint64_t max_bytes, std::vector<uint8_t>& bytes) const {
  return ReadRegularFile(path, offset, length, max_bytes, bytes);
}

bool FolderSource::FindsNamesIgnoringCase() const {
#ifdef _WIN32
  return true;
#else
  return false;
#endif
}

const MagazineSource& DiskFiles() {
  static const FolderSource disk{std::string()};
  return disk;
}

}  // namespace platform
