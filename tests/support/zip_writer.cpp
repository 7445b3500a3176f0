/*
 * Writes zip archives into two strings that grow together: each member adds its local header and
 * data to one and its directory entry to the other, and Finish joins them and adds the end record.
 * Add, AddFolder and AddFileFrom work out a member's fields and leave the writing to Append.
 * ZipOfFolder walks a folder on disk and picks one of the three by the kind of each entry.
 */
#include "tests/support/zip_writer.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

namespace {

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kEncryptedFlag = 1;
constexpr uint16_t kUtf8Flag = 1 << 11;
constexpr uint16_t kVersion = 20;
// The high byte names the system, 3 being Unix; readers then look for the mode in the upper half
// of the external attributes.
constexpr uint16_t kMadeOnUnix = 3 << 8;
// 2020-01-01 00:00 in MS-DOS form.
constexpr uint16_t kDosTime = 0;
// Years since 1980 from bit 9, the month from bit 5, then the day: 0x5021. With a fixed date the
// same members give the same bytes.
constexpr uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;

void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
// Low half first and, through Put16, low byte first on any machine: 0x04034b50 comes out as "PK",
// 3, 4.
void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

// Raw deflate, as zip stores it, fed a piece at a time.
class Deflater {
 public:
  Deflater() {
    // Negative window bits leave out zlib's own header and checksum, which a zip member must not
    // contain.
    if (deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw std::runtime_error("deflateInit2");
    }
  }
  ~Deflater() { deflateEnd(&stream_); }
  // Pieces go in order, and just the final one has `last` set, even if it is empty; until then
  // out() lacks the end of the stream.
  void Feed(const char* data, size_t size, bool last) {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream_.avail_in = static_cast<uInt>(size);
    char buffer[1 << 16];
    int result = Z_OK;
    // A full buffer may mean that more output is waiting, so it goes round again; the last piece
    // goes on until zlib reports the end of the stream.
    do {
      stream_.next_out = reinterpret_cast<Bytef*>(buffer);
      stream_.avail_out = sizeof buffer;
      result = deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
      out_.append(buffer, sizeof buffer - stream_.avail_out);
    } while (stream_.avail_out == 0 || (last && result != Z_STREAM_END));
  }
  const std::string& out() const { return out_; }

 private:
  z_stream stream_{};
  std::string out_;
};

uint32_t Crc(const std::string& data) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

}  // namespace

void ZipWriter::Append(const std::string& name, uint16_t flags, uint16_t method, uint32_t crc,
                       uint32_t compressed_size, uint32_t size, uint16_t made_by, uint32_t external,
                       const std::string& stored) {
  // Taken before anything is written, because the directory entry must point at the start of this
  // local header.
  const uint32_t offset = static_cast<uint32_t>(bytes_.size());
  Put32(bytes_, 0x04034b50);
  Put16(bytes_, kVersion);
  Put16(bytes_, flags);
  Put16(bytes_, method);
  Put16(bytes_, kDosTime);
  Put16(bytes_, kDosDate);
  Put32(bytes_, crc);
  Put32(bytes_, compressed_size);
  Put32(bytes_, size);
  Put16(bytes_, static_cast<uint16_t>(name.size()));
  Put16(bytes_, 0);
  bytes_ += name;
  bytes_ += stored;

  // The directory entry repeats the values of the local header, false claims included, so the two
  // agree.
  Put32(central_, 0x02014b50);
  Put16(central_, made_by);
  Put16(central_, kVersion);
  Put16(central_, flags);
  Put16(central_, method);
  Put16(central_, kDosTime);
  Put16(central_, kDosDate);
  Put32(central_, crc);
  Put32(central_, compressed_size);
  Put32(central_, size);
  Put16(central_, static_cast<uint16_t>(name.size()));
  Put16(central_, 0);  // extra field
  Put16(central_, 0);  // comment
  Put16(central_, 0);  // disk
  Put16(central_, 0);  // internal attributes
  Put32(central_, external);
  Put32(central_, offset);
  central_ += name;
  ++count_;
}

void ZipWriter::Add(const ZipMember& m) {
  std::string stored = m.data;
  uint16_t method = kStored;
  // Data marked encrypted is left uncompressed, so its method stays "stored".
  if (m.deflate && !m.encrypted) {
    Deflater deflater;
    deflater.Feed(m.data.data(), m.data.size(), true);
    stored = deflater.out();
    method = kDeflated;
  }
  // The made-up header counts in the compressed size only: 5 bytes of data give 17 stored and a
  // size of 5.
  if (m.encrypted) stored = std::string(12, '\x5a') + stored;
  // Changes just the number in the headers; the bytes stay as prepared above.
  if (m.method) method = *m.method;
  uint16_t flags = 0;
  if (m.utf8_name) flags |= kUtf8Flag;
  if (m.encrypted) flags |= kEncryptedFlag;
  const uint16_t made_by = m.unix_mode != 0 ? (kMadeOnUnix | kVersion) : kVersion;
  // A regular file with mode 0644 is 0x81A4, stored as 0x81A40000.
  const uint32_t external = m.unix_mode != 0 ? (m.unix_mode << 16) : m.dos_attributes;
  // Checksum and size describe the data before compression unless the member claims others.
  Append(m.name, flags, method, m.claimed_crc.value_or(Crc(m.data)), static_cast<uint32_t>(stored.size()),
         m.claimed_size.value_or(static_cast<uint32_t>(m.data.size())), made_by, external, stored);
}

// The caller ends the name with "/". 0x10 is the MS-DOS directory bit, for readers that ignore the
// Unix mode.
void ZipWriter::AddFolder(const std::string& name, uint32_t unix_mode) {
  const uint32_t mode = unix_mode != 0 ? unix_mode : (S_IFDIR | 0755);
  Append(name, 0, kStored, 0, 0, 0, kMadeOnUnix | kVersion, (mode << 16) | 0x10, "");
}

void ZipWriter::AddFileFrom(const std::string& name, const std::string& disk_path, uint32_t unix_mode) {
  std::FILE* file = std::fopen(disk_path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot read " + disk_path);
  Deflater deflater;
  uLong crc = crc32(0, nullptr, 0);
  uint64_t size = 0;
  std::string buffer(1 << 20, '\0');
  for (;;) {
    const size_t n = std::fread(buffer.data(), 1, buffer.size(), file);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
    size += n;
    // A read that does not fill the buffer is the last. A file of exactly 2 MiB takes two full
    // reads and then an empty one, which closes the stream.
    deflater.Feed(buffer.data(), n, n < buffer.size());
    if (n < buffer.size()) break;
  }
  std::fclose(file);
  Append(name, 0, kDeflated, static_cast<uint32_t>(crc), static_cast<uint32_t>(deflater.out().size()),
         static_cast<uint32_t>(size), kMadeOnUnix | kVersion, unix_mode << 16, deflater.out());
}

// Changes nothing in the writer, so members can still be added and Finish called again. The count
// has 16 bits and the offsets 32, which bounds the archive.
std::string ZipWriter::Finish() const {
  std::string out = bytes_ + central_;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, count_);
  Put16(out, count_);
  Put32(out, static_cast<uint32_t>(central_.size()));
  // The directory follows the members directly, so it starts where they end.
  Put32(out, static_cast<uint32_t>(bytes_.size()));
  Put16(out, 0);
  return out;
}

std::string ZipOfFolder(const std::string& folder, const std::vector<std::string>& only, const std::string& top) {
  namespace fs = std::filesystem;
  ZipWriter zip;
  if (!top.empty()) zip.AddFolder(top);
  std::vector<fs::path> paths;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    // Only the first part of the relative path is compared: "a/b/c.png" is kept when `only` holds
    // "a".
    const std::string first = *entry.path().lexically_relative(folder).begin();
    if (only.empty() || std::find(only.begin(), only.end(), first) != only.end()) paths.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes the archive repeatable and puts a folder
  // before its contents.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    const std::string name = top + path.lexically_relative(folder).generic_string();
    struct stat info {};
    // lstat does not follow links, so a link is stored as one. An entry that cannot be examined is
    // left out.
    if (::lstat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      zip.AddFolder(name + "/", info.st_mode);
    } else if (S_ISLNK(info.st_mode)) {
      ZipMember link{.name = name, .data = fs::read_symlink(path).string(), .deflate = false};
      link.unix_mode = info.st_mode;
      zip.Add(link);
    } else if (S_ISREG(info.st_mode)) {
      // A file without read permission is stored as its owner's tool would
      // store it: an archive keeps the mode, not who may read.
      const bool locked = ::access(path.c_str(), R_OK) != 0;
      // Readable just for the copy. The member gets the mode read before this change, and the file
      // gets it back afterwards.
      if (locked) ::chmod(path.c_str(), info.st_mode | S_IRUSR);
      zip.AddFileFrom(name, path.string(), info.st_mode);
      if (locked) ::chmod(path.c_str(), info.st_mode);
    } else {
      // Stored without being opened, since opening a FIFO to read would wait for a writer.
      ZipMember special{.name = name, .data = "", .deflate = false};
      special.unix_mode = info.st_mode;
      zip.Add(special);
    }
  }
  return zip.Finish();
}

}  // namespace testing_support
