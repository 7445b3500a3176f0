#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/magazine_source.h"

struct zip;
struct zip_source;

namespace platform {

// A magazine read straight from a zip archive, never unpacked: the listing
// comes from the archive's directory, and a file's bytes are inflated into
// memory when asked for. The archive is opened read-only and never written.
//
// Names are UTF-8 where the archive marks them so, and code page 437 (what
// the zip format defines) otherwise, except where unmarked bytes are valid
// UTF-8 beyond ASCII: Unix tools write UTF-8 names without marking them. Members that would name a place outside
// the magazine ("..", absolute paths) are left out; encrypted members, ones
// compressed otherwise than stored or deflated, and ones whose sizes cannot be
// true (more than deflate can give from their compressed bytes: a zip bomb)
// are listed but never read. Every one of them is among the Refusals().
class ZipSource final : public MagazineSource {
 public:
  // Where a member's claimed size passes what deflate can give from its
  // compressed bytes, the sizes lie; a little slack covers the stream's ends.
  static constexpr uint64_t kMaxDeflateRatio = 1032;
  static constexpr uint64_t kDeflateRatioSlack = 1024;

  // Opens the archive file at `path`; null, with `error` set, when it is not a
  // regular file or not a zip archive that can be read.
  static std::unique_ptr<ZipSource> Open(const std::string& path, std::string& error);
  // An archive held in memory, named `path` in every path and message.
  static std::unique_ptr<ZipSource> FromBytes(std::vector<uint8_t> bytes, const std::string& path,
                                              std::string& error);
  ~ZipSource() override;

  ZipSource(const ZipSource&) = delete;
  ZipSource& operator=(const ZipSource&) = delete;

  const std::string& Folder() const override { return folder_; }
  std::unique_ptr<FolderReader> OpenFolder(const std::string& path) const override;
  bool Exists(const std::string& path) const override;
  FileReadResult ReadFile(const std::string& path, uint64_t offset, uint64_t length, uint64_t max_bytes,
                          std::vector<uint8_t>& bytes) const override;
  // Names in an archive are spelt one way; the reader finds its fixed names
  // in other letter cases itself.
  bool FindsNamesIgnoringCase() const override { return false; }
  std::vector<Refusal> Refusals() const override { return refusals_; }

 private:
  struct Member {
    uint64_t index = 0;
    uint64_t size = 0;
    std::string refusal;  // why it is never read; empty when it is
  };

  ZipSource(::zip* archive, std::vector<uint8_t> bytes, const std::string& path);
  static std::unique_ptr<ZipSource> Adopt(::zip_source* source, std::vector<uint8_t> bytes,
                                          const std::string& path, std::string& error);
  void ReadDirectory();
  void AddMember(uint64_t index);
  // The folder of `parts[0..count)`, made with every folder on its way;
  // `own_member` when the last is the folder's own member, marked `hidden`.
  void MakeFolder(const std::vector<std::string>& parts, size_t count, bool own_member, bool hidden);
  void ChooseMagazineFolder();
  // The member path ("MAG/ASCII/a.png", "" for the archive's root) of a full path.
  bool KeyOf(const std::string& path, std::string& key) const;
  std::string FullPath(const std::string& key) const;

  ::zip* archive_;
  std::vector<uint8_t> bytes_;   // the archive itself when it came from memory
  std::string archive_path_;     // without a trailing separator
  std::string folder_;           // the magazine's folder, with one
  std::map<std::string, std::vector<FolderEntry>> folders_;
  std::map<std::string, Member> files_;
  std::vector<Refusal> refusals_;
  // libzip's archive reads through one file position: one reading at a time.
  mutable std::mutex reading_;
};

}  // namespace platform
