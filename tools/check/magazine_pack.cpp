#include "tools/check/magazine_pack.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "listing/path_ignoring_case.h"
#include "main_window/form1.h"
#include "platform/files/folder_source.h"
#include "platform/files/native_files.h"
#include "tools/check/web_app_files.h"

namespace check {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kFolderMode = 0040755;
constexpr uint32_t kFileMode = 0100644;
constexpr uint32_t kProgramMode = 0100755;

// What the readers' folder gives every magazine: the files that must be
// there, and the folders that come along where they are.
constexpr const char* kReaderFiles[] = {"quorvel", "quorvel.exe", "README.txt"};
constexpr const char* kReaderFolders[] = {"licences", "quorvel-lib", "fonts"};
// What a static web host serves beside the magazine's archive.
constexpr const char* kWebReaderFiles[] = {"index.html", "quorvel.js", "quorvel.wasm"};
constexpr const char* kWebMagazine = "magazine.zip";

struct Entry {
  fs::path source;    // on disk; empty for a folder
  std::string name;   // in the archive, with "/" separators
  uint32_t mode;
};

std::string Utf8Name(const fs::path& path) { return platform::Utf8Text(path); }

// A folder and every file and folder below it that is not hidden, in name
// order. A link is left out whatever it leads to, and its archive name noted
// in `links`: followed, a link to a folder above packs the tree into itself
// over and over, one to elsewhere packs whatever lies there, and even one to
// a file inside would ship a second copy. Named, it can be replaced by what
// it leads to.
void AddTree(const fs::path& folder, const std::string& name, bool programs, std::vector<Entry>& entries,
             std::vector<std::string>& links) {
  entries.push_back({{}, name + "/", kFolderMode});
  std::vector<fs::directory_entry> children;
  std::error_code failure;
  for (fs::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
    if (!platform::IsHiddenEntry(*it, Utf8Name(it->path().filename()))) children.push_back(*it);
  }
  if (failure) throw std::runtime_error("Cannot read the folder " + Utf8Name(folder) + ": " + failure.message());
  std::sort(children.begin(), children.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const fs::directory_entry& child : children) {
    const std::string child_name = name + "/" + Utf8Name(child.path().filename());
    std::error_code error;
    if (child.is_symlink(error)) {
      links.push_back(child_name);
    } else if (child.is_directory(error)) {
      AddTree(child.path(), child_name, programs, entries, links);
    } else if (child.is_regular_file(error)) {
      entries.push_back({child.path(), child_name, programs ? kProgramMode : kFileMode});
    }
  }
}

zip_source_t* FileSource(zip_t* archive, const fs::path& path) {
#ifdef _WIN32
  (void)archive;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_win32w_create(path.c_str(), 0, -1, &error);
  zip_error_fini(&error);
  return source;
#else
  return zip_source_file(archive, path.c_str(), 0, -1);
#endif
}

zip_t* CreateArchive(const fs::path& path, std::string& reason) {
  zip_error_t error;
  zip_error_init(&error);
#ifdef _WIN32
  zip_source_t* source = zip_source_win32w_create(path.c_str(), 0, -1, &error);
  zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
  if (archive == nullptr && source != nullptr) zip_source_free(source);
#else
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  zip_error_set(&error, code, errno);
#endif
  if (archive == nullptr) reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  return archive;
}

bool Inside(const fs::path& path, const fs::path& folder) {
  const fs::path a = fs::weakly_canonical(path);
  const fs::path b = fs::weakly_canonical(folder);
  auto [end, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return end == b.end();
}

// The magazine's information page and its MAG folder, in the spelling the
// reader finds them by, named in the archive below `top` ("" for its root).
// The links left out are noted in `links` by their archive names.
void AddMagazine(const std::string& magazine_folder, const std::string& top, std::vector<Entry>& entries,
                 std::vector<std::string>& links) {
  std::string folder = magazine_folder;
  if (!platform::IsPathSeparator(folder.back())) folder += platform::kPathSeparator;
  const platform::FolderSource source(folder);
  const fs::path page = platform::NativePath(listing::PathIgnoringCase(source, folder, kInformationPage));
  const fs::path mag = platform::NativePath(listing::PathIgnoringCase(source, folder, "MAG"));
  const std::string prefix = top.empty() ? "" : top + "/";
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(page, error))) {
    links.push_back(prefix + Utf8Name(page.filename()));
  } else {
    entries.push_back({page, prefix + Utf8Name(page.filename()), kFileMode});
  }
  if (fs::is_symlink(fs::symlink_status(mag, error))) {
    links.push_back(prefix + Utf8Name(mag.filename()));
    return;
  }
  AddTree(mag, prefix + Utf8Name(mag.filename()), false, entries, links);
}

// Throws, naming what `folder` lacks of `names`, unless it has them all.
template <size_t N>
void RequireFiles(const fs::path& folder, const char* const (&names)[N], const std::string& folder_text) {
  std::string missing;
  for (const char* name : names) {
    std::error_code error;
    if (!fs::is_regular_file(folder / name, error)) missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (!missing.empty()) {
    throw std::runtime_error("The readers' folder " + folder_text + " lacks " + missing +
                             " (give the folder with --readers)");
  }
}

// Writes `entries` as the zip archive `out`; how many files it holds.
int WriteArchive(const fs::path& out, const std::string& out_text, const std::vector<Entry>& entries) {
  std::string reason;
  zip_t* archive = CreateArchive(out, reason);
  if (archive == nullptr) throw std::runtime_error("Cannot write " + out_text + ": " + reason);
  int files = 0;
  for (const Entry& entry : entries) {
    zip_int64_t index = -1;
    if (entry.source.empty()) {
      index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* data = FileSource(archive, entry.source);
      if (data != nullptr) index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
      if (data != nullptr && index < 0) zip_source_free(data);
      ++files;
    }
    if (index < 0 ||
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         entry.mode << 16) != 0) {
      reason = zip_strerror(archive);
      zip_discard(archive);
      throw std::runtime_error("Cannot pack " + entry.name + ": " + reason);
    }
  }
  // The files are read here, as the archive is written.
  if (zip_close(archive) != 0) {
    reason = zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error("Cannot write " + out_text + ": " + reason);
  }
  return files;
}

}  // namespace

std::string MagazineName(const std::string& magazine_folder) {
  std::error_code error;
  fs::path folder = fs::absolute(platform::NativePath(magazine_folder), error).lexically_normal();
  // "issue/" and "." end in an empty part after the folder's name.
  if (!folder.has_filename()) folder = folder.parent_path();
  return Utf8Name(folder.filename());
}

std::vector<Problem> LinksLeftOut(const std::string& magazine_folder) {
  std::vector<Entry> entries;
  std::vector<std::string> links;
  AddMagazine(magazine_folder, "", entries, links);
  std::vector<Problem> warnings;
  for (std::string path : links) {
    std::replace(path.begin(), path.end(), '/', platform::kPathSeparator);
    warnings.push_back({Severity::Warning, path,
                        "A link: packing leaves it out, whatever it leads to; put the file itself here to ship it."});
  }
  return warnings;
}

int PackMagazine(const std::string& magazine_folder, const std::string& readers_folder, const std::string& out_zip) {
  const fs::path out = platform::NativePath(out_zip);
  const fs::path readers = platform::NativePath(readers_folder);
  if (Inside(out, platform::NativePath(magazine_folder))) {
    throw std::runtime_error("The archive " + out_zip + " would lie inside the magazine, which is never written to");
  }
  std::vector<Entry> entries;
  const std::string top = Utf8Name(out.stem());
  entries.push_back({{}, top + "/", kFolderMode});
  std::vector<std::string> links;  // in the report already
  AddMagazine(magazine_folder, top, entries, links);
  RequireFiles(readers, kReaderFiles, readers_folder);
  for (const char* name : kReaderFiles) {
    entries.push_back({readers / name, top + "/" + name, std::string(name) == "quorvel" ? kProgramMode : kFileMode});
  }
  for (const char* name : kReaderFolders) {
    std::error_code error;
    if (!fs::is_directory(readers / name, error)) continue;
    std::vector<std::string> reader_links;
    AddTree(readers / name, top + "/" + name, std::string(name) == "quorvel-lib", entries, reader_links);
    // The readers' folder is laid out with plain files; a link in it would
    // leave a reader without its part, so nothing is packed.
    if (!reader_links.empty()) {
      throw std::runtime_error("The readers' folder " + readers_folder + " holds the link " +
                               reader_links[0].substr(top.size() + 1) + ", which packing does not follow");
    }
  }
  return WriteArchive(out, out_zip, entries);
}

int PackWebFolder(const std::string& magazine_folder, const std::string& web_reader_folder,
                  const std::string& out_folder) {
  const fs::path out = platform::NativePath(out_folder);
  const fs::path reader = platform::NativePath(web_reader_folder);
  if (Inside(out, platform::NativePath(magazine_folder))) {
    throw std::runtime_error("The folder " + out_folder + " would lie inside the magazine, which is never written to");
  }
  RequireFiles(reader, kWebReaderFiles, web_reader_folder);
  std::vector<Entry> entries;
  std::vector<std::string> links;  // in the report already
  AddMagazine(magazine_folder, "", entries, links);
  std::error_code error;
  fs::create_directories(out, error);
  if (error) throw std::runtime_error("Cannot make the folder " + out_folder + ": " + error.message());
  const int files = WriteArchive(out / kWebMagazine, out_folder + "/" + kWebMagazine, entries);
  const auto copy = fs::copy_options::overwrite_existing | fs::copy_options::recursive;
  for (const char* name : kWebReaderFiles) fs::copy(reader / name, out / name, copy, error);
  if (!error && fs::is_directory(reader / "licences")) fs::copy(reader / "licences", out / "licences", copy, error);
  if (error) throw std::runtime_error("Cannot copy the web reader into " + out_folder + ": " + error.message());
  WriteWebAppFiles(out_folder, MagazineName(magazine_folder));
  return files;
}

}  // namespace check
