// Opens whatever bytes the fuzzer makes as a magazine's zip archive, then
// lists every folder of it, looks up every name, and reads every member as the
// picture loader and the music library would: the directory, the names and
// the inflating are all a stranger's.
//
//   fuzz_zip -dict=tests/fuzz/dict/zip.dict corpus/

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/zip_source.h"

namespace {

// Small, so that a member that inflates far costs little time; the bound is
// still checked against what the member claims.
constexpr uint64_t kMaxBytes = 1 << 20;

void Walk(const platform::MagazineSource& zip, const std::string& folder, int depth) {
  std::unique_ptr<platform::FolderReader> reader = zip.OpenFolder(folder);
  if (!reader || depth > 64) return;
  platform::FolderEntry entry;
  std::error_code error;
  std::vector<platform::FolderEntry> entries;
  while (reader->Next(entry, error)) entries.push_back(entry);
  for (const platform::FolderEntry& e : entries) {
    const std::string path = folder + e.name;
    if (!zip.Exists(path)) __builtin_trap();  // every listed name can be found
    if (e.is_folder) {
      Walk(zip, path + "/", depth + 1);
      continue;
    }
    std::vector<uint8_t> bytes;
    if (zip.ReadFile(path, 0, 0, kMaxBytes, bytes) == platform::FileReadResult::Read && bytes.size() > 16) {
      std::vector<uint8_t> part;
      zip.ReadFile(path, 8, 8, kMaxBytes, part);
      if (part.size() != 8 || !std::equal(part.begin(), part.end(), bytes.begin() + 8)) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::unique_ptr<platform::ZipSource> zip =
      platform::ZipSource::FromBytes(std::vector<uint8_t>(data, data + size), "/fuzz.zip", error);
  if (!zip) return 0;
  Walk(*zip, "/fuzz.zip/", 0);
  zip->Refusals();
  return 0;
}
