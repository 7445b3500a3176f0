#include "app/web/magazine_unpacking.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

bool SafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  for (const fs::path& part : fs::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

bool CopyMember(zip_t* archive, zip_uint64_t index, const fs::path& file) {
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> member(zip_fopen_index(archive, index, 0), &zip_fclose);
  if (member == nullptr) return false;
  std::ofstream out(file, std::ios::binary);
  char buffer[65536];
  for (;;) {
    const zip_int64_t n = zip_fread(member.get(), buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return static_cast<bool>(out);
    out.write(buffer, n);
  }
}

// The magazine lies at the root when its page or its MAG folder is there
// (in any letter case); otherwise in the root's one folder, if there is one.
fs::path MagazineFolder(const fs::path& root) {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(root)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "quorvel.png" || name == "mag") return root;
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  return folders.size() == 1 ? folders.front() : root;
}

}  // namespace

std::string UnpackMagazine(const std::vector<uint8_t>& zip_bytes, const std::string& folder, std::string& error) {
  zip_error_t failure;
  zip_error_init(&failure);
  zip_source_t* source = zip_source_buffer_create(zip_bytes.data(), zip_bytes.size(), 0, &failure);
  zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &failure);
  if (archive == nullptr) {
    error = std::string("not a zip archive that can be read (") + zip_error_strerror(&failure) + ")";
    if (source != nullptr) zip_source_free(source);
    zip_error_fini(&failure);
    return "";
  }
  zip_error_fini(&failure);
  const fs::path root(folder);
  std::error_code ignored;
  fs::remove_all(root, ignored);
  fs::create_directories(root);
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (raw == nullptr || !SafeName(raw)) continue;
    const std::string name = raw;
    const fs::path target = root / name;
    if (name.back() == '/') {
      fs::create_directories(target, ignored);
      continue;
    }
    fs::create_directories(target.parent_path(), ignored);
    // A member that does not inflate is left out, as a file the reader
    // cannot open: it shows the reader's own message where it is needed.
    if (!CopyMember(archive, static_cast<zip_uint64_t>(i), target)) fs::remove(target, ignored);
  }
  zip_discard(archive);
  std::string magazine = MagazineFolder(root).string();
  if (magazine.back() != '/') magazine.push_back('/');
  return magazine;
}
