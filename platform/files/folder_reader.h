#pragma once

#include <string>
#include <system_error>

namespace platform {

// One entry of a folder, as the listing needs it.
struct FolderEntry {
  std::string name;
  bool is_folder = false;
  // On Windows marked hidden or system, elsewhere named with a leading dot.
  bool hidden = false;
};

// A folder's entries one at a time: true with the next entry, false at the
// end, or false with `error` set when reading failed part-way.
class FolderReader {
 public:
  virtual ~FolderReader() = default;
  virtual bool Next(FolderEntry& entry, std::error_code& error) = 0;
};

}  // namespace platform
