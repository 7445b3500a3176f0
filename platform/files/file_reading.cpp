#include "platform/files/file_reading.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <filesystem>
#include <fstream>

#include "platform/files/native_files.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32

// Windows has no FIFOs under file names; a name that is not a regular file
// (a folder, a device) is refused before it is opened.
FileReadResult ReadRegularFile(const std::string& path, uint64_t offset, uint64_t length, uint64_t max_bytes,
                               std::vector<uint8_t>& bytes) {
  bytes.clear();
  const std::filesystem::path native = NativePath(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(native, error)) return FileReadResult::Unusable;
  const uint64_t size = std::filesystem::file_size(native, error);
  if (error) return FileReadResult::Unusable;
  const uint64_t available = offset < size ? size - offset : 0;
  const uint64_t wanted = length != 0 ? std::min(available, length) : available;
  if (wanted > max_bytes) return FileReadResult::TooLarge;
  std::ifstream in(native, std::ios::binary);
  if (!in || !in.seekg(static_cast<std::streamoff>(offset))) return FileReadResult::Unusable;
  bytes.resize(static_cast<size_t>(wanted));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(wanted));
  bytes.resize(static_cast<size_t>(in.gcount()));  // a file that shrank meanwhile
  return FileReadResult::Read;
}

std::FILE* OpenRegularFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(NativePath(path), error)) return nullptr;
  return OpenFile(path, "rb");
}

#else

namespace {

// Closes the descriptor on every way out.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

int OpenWithoutWaiting(const std::string& path) {
  // O_NOATIME leaves the magazine's access times alone; the system refuses it
  // for files of other users when we are not root, so then open without it.
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), flags | O_NOATIME);
  if (fd < 0 && errno == EPERM) fd = ::open(path.c_str(), flags);
  return fd;
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, uint64_t offset, uint64_t length, uint64_t max_bytes,
                               std::vector<uint8_t>& bytes) {
  bytes.clear();
  FileDescriptor file{OpenWithoutWaiting(path)};
  if (file.fd < 0) return FileReadResult::Unusable;
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return FileReadResult::Unusable;

  const uint64_t size = static_cast<uint64_t>(info.st_size);
  const uint64_t available = offset < size ? size - offset : 0;
  const uint64_t wanted = length != 0 ? std::min(available, length) : available;
  if (wanted > max_bytes) return FileReadResult::TooLarge;

  // Never more than fstat promised: a file that grows meanwhile is taken
  // at the size it had, and one that shrinks ends where it ends.
  bytes.resize(static_cast<size_t>(wanted));
  uint64_t done = 0;
  while (done < wanted) {
    const ssize_t n = ::pread(file.fd, bytes.data() + done, static_cast<size_t>(wanted - done),
                              static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return FileReadResult::Unusable;
    }
    if (n == 0) break;
    done += static_cast<uint64_t>(n);
  }
  bytes.resize(static_cast<size_t>(done));  // a file that shrank meanwhile
  return FileReadResult::Read;
}

std::FILE* OpenRegularFile(const std::string& path) {
  FileDescriptor file{OpenWithoutWaiting(path)};
  if (file.fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  std::FILE* stream = ::fdopen(file.fd, "rb");
  if (stream != nullptr) file.fd = -1;  // the stream owns it now
  return stream;
}

#endif

}  // namespace platform
