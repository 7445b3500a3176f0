#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_reading.h"
#include "platform/files/folder_reader.h"

namespace platform {

// Where the reader finds a magazine: a folder on disk or a zip archive. Every
// listing and every file reading of the magazine goes through one, so that
// both kinds behave alike. A source only reads: it never writes, creates or
// unpacks anything.
//
// Paths are full paths as the reader builds them, UTF-8, with the platform's
// separator: Folder() followed by names inside the magazine. Calls may come
// from several threads at once (the checker decodes on every core).
class MagazineSource {
 public:
  virtual ~MagazineSource() = default;

  // The magazine's folder with a trailing separator: what the reader appends
  // its fixed names ("quorvel.png", "MAG/ASCII/") to. For a zip it is the
  // archive's path followed by a separator (and by the top folder that holds
  // the magazine, if any), so that messages name the archive.
  virtual const std::string& Folder() const = 0;

  // A folder's entries; null when it is missing or can't be opened at all.
  virtual std::unique_ptr<FolderReader> OpenFolder(const std::string& path) const = 0;

  // Whether anything, of any kind, lies at `path` (a link that leads nowhere
  // included).
  virtual bool Exists(const std::string& path) const = 0;

  // As ReadRegularFile: `length` bytes from `offset` (0: to the end); a part
  // longer than `max_bytes` is TooLarge and not read; anything that can't be
  // read whole and intact is Unusable.
  virtual FileReadResult ReadFile(const std::string& path, uint64_t offset, uint64_t length, uint64_t max_bytes,
                                  std::vector<uint8_t>& bytes) const = 0;

  // Whether names are found without regard to letter case already, as a
  // Windows file system finds them; where not, the reader looks for its
  // fixed names itself.
  virtual bool FindsNamesIgnoringCase() const = 0;

  // Entries the source left out of the magazine or will not read, each with
  // its path and why: what an editor must hear of. A folder has none.
  struct Refusal {
    std::string path;
    std::string reason;
  };
  virtual std::vector<Refusal> Refusals() const { return {}; }
};

}  // namespace platform
