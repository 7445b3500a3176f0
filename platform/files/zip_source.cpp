#include "platform/files/zip_source.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/files/native_files.h"
#include "platform/files/zip_member_name.h"

namespace platform {

namespace {

// What the magazine's top holds when it lies at the archive's root.
bool NamesTheMagazine(const FolderEntry& entry) {
  const auto same = [](const std::string& a, const char* b) {
    return a.size() == std::strlen(b) &&
           std::equal(a.begin(), a.end(), b, [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  return entry.is_folder ? same(entry.name, "MAG") : same(entry.name, "quorvel.png");
}

// A member's kind, in the Unix mode that Unix tools store.
constexpr uint32_t kUnixKindMask = 0170000;
constexpr uint32_t kUnixFolder = 0040000;
constexpr uint32_t kUnixRegularFile = 0100000;

// No system the archive names: no attributes to go by.
constexpr uint8_t kUnknownSystem = 0xff;

// Where macOS keeps the resource forks it adds to every archive it makes.
constexpr char kMacResourceFolder[] = "__MACOSX";

class ZipFolderReader : public FolderReader {
 public:
  explicit ZipFolderReader(const std::vector<FolderEntry>& entries) : entries_(entries) {}
  bool Next(FolderEntry& entry, std::error_code& /*error*/) override {
    if (next_ == entries_.size()) return false;
    entry = entries_[next_++];
    return true;
  }

 private:
  const std::vector<FolderEntry>& entries_;
  size_t next_ = 0;
};

// Closes a member on every way out.
struct OpenMember {
  zip_file_t* file;
  ~OpenMember() {
    if (file != nullptr) zip_fclose(file);
  }
};

std::string Message(zip_error_t& error) {
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

ZipSource::ZipSource(::zip* archive, std::vector<uint8_t> bytes, const std::string& path)
    : archive_(archive), bytes_(std::move(bytes)), archive_path_(path) {
  folder_ = archive_path_ + kPathSeparator;
  folders_[""];
  ReadDirectory();
  ChooseMagazineFolder();
}

ZipSource::~ZipSource() { zip_discard(archive_); }

std::unique_ptr<ZipSource> ZipSource::Open(const std::string& path, std::string& error) {
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) {
    error = "Cannot open file " + path;
    return nullptr;
  }
  zip_error_t zip_error;
  zip_error_init(&zip_error);
  zip_source_t* source = zip_source_filep_create(file, 0, -1, &zip_error);
  if (source == nullptr) {
    std::fclose(file);
    error = "Cannot read the archive " + path + ": " + Message(zip_error);
    return nullptr;
  }
  zip_error_fini(&zip_error);
  return Adopt(source, {}, path, error);
}

std::unique_ptr<ZipSource> ZipSource::FromBytes(std::vector<uint8_t> bytes, const std::string& path,
                                                std::string& error) {
  zip_error_t zip_error;
  zip_error_init(&zip_error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zip_error);
  if (source == nullptr) {
    error = "Cannot read the archive " + path + ": " + Message(zip_error);
    return nullptr;
  }
  zip_error_fini(&zip_error);
  return Adopt(source, std::move(bytes), path, error);
}

std::unique_ptr<ZipSource> ZipSource::Adopt(::zip_source* source, std::vector<uint8_t> bytes,
                                            const std::string& path, std::string& error) {
  zip_error_t zip_error;
  zip_error_init(&zip_error);
  // Read-only: libzip never writes to an archive opened so, even at its end.
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &zip_error);
  if (archive == nullptr) {
    zip_source_free(source);
    error = "Cannot read the archive " + path + ": " + Message(zip_error);
    return nullptr;
  }
  zip_error_fini(&zip_error);
  return std::unique_ptr<ZipSource>(new ZipSource(archive, std::move(bytes), path));
}

void ZipSource::ReadDirectory() {
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t k = 0; k < count; ++k) AddMember(static_cast<uint64_t>(k));
}

void ZipSource::AddMember(uint64_t index) {
  // A name the archive marks as UTF-8 is taken as it is. One it does not
  // mark is code page 437, as the format defines, and comes back converted to
  // UTF-8; unless its bytes are valid UTF-8 beyond ASCII, which code page 437
  // text practically never is and which Unix tools (Info-ZIP's zip among
  // them) write without marking it.
  const char* raw = zip_get_name(archive_, index, ZIP_FL_ENC_GUESS);
  if (raw == nullptr) return;
  const ZipMemberName name = ParseZipMemberName(raw);
  if (!name.refusal.empty()) {
    refusals_.push_back({archive_path_ + kPathSeparator + raw, name.refusal + ": left out."});
    return;
  }
  zip_uint8_t made_on = 0;
  zip_uint32_t attributes = 0;
  zip_file_get_external_attributes(archive_, index, 0, &made_on, &attributes);
  const bool hidden = IsHiddenZipMember(name.parts.back(), made_on, attributes);
  const uint32_t kind = made_on == ZIP_OPSYS_UNIX ? (attributes >> 16) & kUnixKindMask : 0;
  if (name.is_folder || kind == kUnixFolder) {
    MakeFolder(name.parts, name.parts.size(), true, hidden);
    return;
  }
  MakeFolder(name.parts, name.parts.size() - 1, false, false);

  std::string key;
  for (const std::string& part : name.parts) key += (key.empty() ? "" : "/") + part;
  if (files_.count(key) != 0) {
    refusals_.push_back({FullPath(key), "A second member of this name: only the first is read."});
    return;
  }
  Member member;
  member.index = index;
  zip_stat_t stat;
  if (kind != 0 && kind != kUnixRegularFile) {
    // A link would lead out of the archive, and a FIFO or device holds no
    // bytes: as on disk, only plain files are read.
    member.refusal = "A link or special file, not a plain file: the reader does not read it.";
  } else if (zip_stat_index(archive_, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
      (stat.valid & ZIP_STAT_COMP_SIZE) == 0) {
    member.refusal = "Its sizes cannot be read.";
  } else {
    member.size = stat.size;
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
      member.refusal = "Encrypted: the reader does not read encrypted members.";
    } else if (stat.comp_method == ZIP_CM_STORE) {
      if (stat.size != stat.comp_size) member.refusal = "Damaged: stored, but its two sizes differ.";
    } else if (stat.comp_method == ZIP_CM_DEFLATE) {
      if ((stat.size - std::min<uint64_t>(stat.size, kDeflateRatioSlack)) / kMaxDeflateRatio > stat.comp_size) {
        member.refusal = "Claims " + std::to_string(stat.size) + " bytes from " + std::to_string(stat.comp_size) +
                         " compressed, more than deflate can give: refused as a zip bomb.";
      }
    } else {
      member.refusal = "Compressed with a method the reader does not read (only stored and deflated).";
    }
  }
  if (!member.refusal.empty()) refusals_.push_back({FullPath(key), member.refusal});
  const size_t slash = key.rfind('/');
  const std::string parent = slash == std::string::npos ? std::string() : key.substr(0, slash);
  folders_[parent].push_back({name.parts.back(), false, hidden});
  files_.emplace(key, std::move(member));
}

void ZipSource::MakeFolder(const std::vector<std::string>& parts, size_t count, bool own_member, bool hidden) {
  std::string key;
  for (size_t k = 0; k < count; ++k) {
    const std::string parent = key;
    key += (key.empty() ? "" : "/") + parts[k];
    const bool own = own_member && k + 1 == count;
    if (folders_.count(key) == 0) {
      folders_[key];
      // A folder without a member of its own has only its name to tell.
      folders_[parent].push_back({parts[k], true, own ? hidden : IsHiddenZipMember(parts[k], kUnknownSystem, 0)});
    } else if (own && hidden) {
      // A folder's own member, after members inside it made it: its marks count.
      for (FolderEntry& entry : folders_[parent]) {
        if (entry.is_folder && entry.name == parts[k]) entry.hidden = true;
      }
    }
  }
}

void ZipSource::ChooseMagazineFolder() {
  const std::vector<FolderEntry>& top = folders_[""];
  if (std::any_of(top.begin(), top.end(), NamesTheMagazine)) return;
  // Otherwise the magazine may lie in the one folder that an archiving tool
  // put everything in.
  const FolderEntry* only = nullptr;
  for (const FolderEntry& entry : top) {
    if (!entry.is_folder || entry.hidden || entry.name == kMacResourceFolder) continue;
    if (only != nullptr) return;
    only = &entry;
  }
  if (only != nullptr) folder_ = FullPath(only->name) + kPathSeparator;
}

bool ZipSource::KeyOf(const std::string& path, std::string& key) const {
  if (path.compare(0, archive_path_.size(), archive_path_) != 0) return false;
  if (path.size() > archive_path_.size() && !IsPathSeparator(path[archive_path_.size()])) return false;
  key.clear();
  size_t start = archive_path_.size();
  while (start < path.size()) {
    size_t end = start;
    while (end < path.size() && !IsPathSeparator(path[end])) ++end;
    const std::string part = path.substr(start, end - start);
    // The reader never builds such paths; no member is named so.
    if (part == "." || part == "..") return false;
    if (!part.empty()) key += (key.empty() ? "" : "/") + part;
    start = end + 1;
  }
  return true;
}

std::string ZipSource::FullPath(const std::string& key) const {
  std::string path = archive_path_ + kPathSeparator + key;
  for (size_t k = archive_path_.size() + 1; k < path.size(); ++k) {
    if (path[k] == '/') path[k] = kPathSeparator;
  }
  return path;
}

std::unique_ptr<FolderReader> ZipSource::OpenFolder(const std::string& path) const {
  std::string key;
  if (!KeyOf(path, key)) return nullptr;
  const auto folder = folders_.find(key);
  if (folder == folders_.end()) return nullptr;
  return std::make_unique<ZipFolderReader>(folder->second);
}

bool ZipSource::Exists(const std::string& path) const {
  std::string key;
  return KeyOf(path, key) && (folders_.count(key) != 0 || files_.count(key) != 0);
}

FileReadResult ZipSource::ReadFile(const std::string& path, uint64_t offset, uint64_t length, uint64_t max_bytes,
                                   std::vector<uint8_t>& bytes) const {
  bytes.clear();
  std::string key;
  if (!KeyOf(path, key)) return FileReadResult::Unusable;
  const auto found = files_.find(key);
  if (found == files_.end()) return FileReadResult::Unusable;
  const Member& member = found->second;
  // The size the archive claims decides, as a file's size does on disk,
  // before a byte is inflated.
  const uint64_t available = offset < member.size ? member.size - offset : 0;
  const uint64_t wanted = length != 0 ? std::min(available, length) : available;
  if (wanted > max_bytes) return FileReadResult::TooLarge;
  if (!member.refusal.empty()) return FileReadResult::Unusable;

  std::lock_guard lock(reading_);
  OpenMember file{zip_fopen_index(archive_, member.index, 0)};
  if (file.file == nullptr) return FileReadResult::Unusable;
  // A module may start inside a member: the bytes before it are inflated
  // and dropped a piece at a time.
  std::vector<uint8_t> skipped(static_cast<size_t>(std::min<uint64_t>(offset, 1 << 16)));
  for (uint64_t left = offset; left > 0;) {
    const zip_int64_t n = zip_fread(file.file, skipped.data(), std::min<uint64_t>(left, skipped.size()));
    if (n <= 0) return FileReadResult::Unusable;
    left -= static_cast<uint64_t>(n);
  }
  bytes.resize(static_cast<size_t>(wanted));
  uint64_t done = 0;
  while (done < wanted) {
    const zip_int64_t n = zip_fread(file.file, bytes.data() + done, wanted - done);
    if (n <= 0) {
      // Fewer bytes than the archive claims, or an inflating error: damaged.
      bytes.clear();
      return FileReadResult::Unusable;
    }
    done += static_cast<uint64_t>(n);
  }
  if (offset + wanted == member.size) {
    // At the member's end libzip compares the checksum; a member that
    // inflates to more than it claims is damaged as well.
    uint8_t beyond = 0;
    if (zip_fread(file.file, &beyond, 1) != 0) {
      bytes.clear();
      return FileReadResult::Unusable;
    }
  }
  return FileReadResult::Read;
}

}  // namespace platform
