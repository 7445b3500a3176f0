#pragma once

#include <string>
#include <vector>

namespace listing {

// An invisible folder list. Pointed at a folder it holds, in this order: the
// root, each folder on the way down from it, the folder itself as the current
// item, and then the folder's subfolders (sorted case-insensitively in the
// user's locale, hidden ones and "." and ".." left out; of two names that
// compare equal only one). Pointing it at the folder it already holds,
// compared without regard to letter case, does nothing.
class DirectoryListBox {
 public:
  // The path may end in a separator or not.
  void SetDirectory(const std::string& path);
  // The folder, without a trailing separator; only the root keeps it.
  const std::string& Directory() const { return directory_; }

  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // The position of the current item (the folder itself); -1 before any folder.
  int ItemIndex() const { return item_index_; }
  // The current item's text: the folder's own name.
  std::string CurrentName() const;
  // The items after the current item: the subfolders, in list order.
  std::vector<std::string> Subfolders() const;

 private:
  std::string directory_;
  std::vector<std::string> items_;
  int item_index_ = -1;
  bool complete_ = true;  // false after a reading that failed part-way
};

}  // namespace listing
