#pragma once

#include <string>
#include <vector>

namespace listing {

// An invisible file list: the names of the files directly inside its folder
// (every name, with or without an extension; hidden ones and folders left
// out), sorted case-insensitively in the user's locale. Pointing it at the
// folder it already holds, compared without regard to letter case, does
// nothing, so files added since are not seen.
class FileListBox {
 public:
  void SetDirectory(const std::string& path);
  // The folder, in the form a folder list reports it.
  const std::string& Directory() const { return directory_; }
  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::string directory_;
  std::vector<std::string> items_;
  bool read_ = false;
};

}  // namespace listing
