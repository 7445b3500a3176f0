#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// What reading a file of the magazine came to.
enum class FileReadResult {
  Read,      // the bytes are there
  Unusable,  // missing, unreadable, or not a regular file (a folder, a FIFO, a device)
  TooLarge,  // a regular file with more bytes than the caller takes
};

// Reads the regular file at `path` from `offset` on, `length` bytes of it (0:
// to the end; a length past the end stops there). A part longer than
// `max_bytes` is not read at all. Only a regular file is read: the file is opened without
// waiting, so a FIFO or a device under a file's name neither blocks nor
// is read, and it is checked after opening, so a name swapped in between
// cannot slip past. The file is only read, never written, and its access
// time is left as it was where the system allows it. The size is taken when the
// file is opened: one that grows while it is read is read to that size.
FileReadResult ReadRegularFile(const std::string& path, uint64_t offset, uint64_t length, uint64_t max_bytes,
                               std::vector<uint8_t>& bytes);

// Opens the regular file at `path` for reading in binary, as ReadRegularFile
// opens it (without waiting on a FIFO or a device, leaving the access time);
// null when it is missing, unreadable or not a regular file.
std::FILE* OpenRegularFile(const std::string& path);

}  // namespace platform
