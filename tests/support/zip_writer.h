#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// One member of an archive a test writes, with the lies a hostile archive
// tells about it.
struct ZipMember {
  std::string name = {};  // the bytes stored as its name
  std::string data;  // what it holds
  bool deflate = true;
  bool utf8_name = false;  // the archive marks the name as UTF-8
  // Marked encrypted; the data is stored after a made-up 12-byte header.
  bool encrypted = false;
  // What the headers claim instead of the truth.
  std::optional<uint32_t> claimed_size = std::nullopt;
  std::optional<uint32_t> claimed_crc = std::nullopt;
  std::optional<uint16_t> method = std::nullopt;  // a compression method number instead of stored or deflated
  // The Unix mode (kind and permissions) stored as a Unix tool stores it; 0:
  // made on MS-DOS, with `dos_attributes`.
  uint32_t unix_mode = 0;
  uint8_t dos_attributes = 0;
};

// Builds zip archives byte by byte, as the format defines them and as tools
// write them, so that a test controls every field.
class ZipWriter {
 public:
  void Add(const ZipMember& member);
  // A folder's own member ("name/").
  void AddFolder(const std::string& name, uint32_t unix_mode = 0);
  // A file on disk, deflated a piece at a time, so that a large one costs
  // little memory.
  void AddFileFrom(const std::string& name, const std::string& disk_path, uint32_t unix_mode);
  // The archive: the members, their central directory and its end record.
  std::string Finish() const;
  // Where the central directory starts in Finish()'s bytes.
  size_t CentralDirectoryOffset() const { return bytes_.size(); }

 private:
  void Append(const std::string& name, uint16_t flags, uint16_t method, uint32_t crc, uint32_t compressed_size,
              uint32_t size, uint16_t made_by, uint32_t external, const std::string& stored);
  std::string bytes_;
  std::string central_;
  uint16_t count_ = 0;
};

// Every folder, file, link and FIFO below `folder` (given with its trailing
// separator) as a Unix zip tool stores them: links and FIFOs keep their kind
// in the mode, a link holds its target and a FIFO nothing. With `only`, just
// those entries of the folder's top and what lies below them; every name is
// put after `top` ("" or a folder's name with "/").
std::string ZipOfFolder(const std::string& folder, const std::vector<std::string>& only = {},
                        const std::string& top = "");

}  // namespace testing_support
