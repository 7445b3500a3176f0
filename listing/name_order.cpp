#include "listing/name_order.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/files/folder_source.h"
#include "platform/files/native_files.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace listing {

namespace {

#ifdef _WIN32
// Names are UTF-8 (they come from the wide-character API), which no C locale
// of the Windows runtime decodes: decode them here, then fold the case.
std::wstring FoldCase(const std::string& name) {
  std::wstring out(name.size(), L'\0');
  int n = MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), out.data(),
                              static_cast<int>(out.size()));
  out.resize(static_cast<size_t>(std::max(n, 0)));
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

void AppendFoldedCase(const std::string& name, std::wstring& out) { out += FoldCase(name); }
#else
// How the current locale reads and lower-cases each byte below 0x80, worked
// out once per locale: most names are all ASCII, and mbrtowc and towlower
// for every character of every name cost more than the folder's reading.
// Looked up per locale rather than assumed: a Turkish locale lower-cases
// "I" to a dotless i.
struct AsciiFolding {
  std::string locale;  // setlocale never names one ""
  // 0 where the locale's encoding does not give the byte a character of
  // its own (a stateful one, or not ASCII-compatible there).
  std::array<wchar_t, 128> lower{};
};

const AsciiFolding& CurrentAsciiFolding() {
  thread_local AsciiFolding folding;
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  if (locale == nullptr) locale = "";
  if (folding.locale != locale) {
    folding.locale = locale;
    const bool stateless = std::mblen(nullptr, 0) == 0;
    for (int byte = 1; byte < 128; ++byte) {
      const char c = static_cast<char>(byte);
      wchar_t wc = 0;
      std::mbstate_t state{};
      const bool alone = stateless && std::mbrtowc(&wc, &c, 1, &state) == 1;
      folding.lower[byte] = alone ? static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wc))) : 0;
    }
  }
  return folding;
}

// The name as lower-case wide characters in the current locale, added to
// `out`. A byte that doesn't decode stands for itself, so every name still
// has a fixed place.
void AppendFoldedCase(const std::string& name, std::wstring& out) {
  const AsciiFolding& ascii = CurrentAsciiFolding();
  std::mbstate_t state{};
  const char* p = name.data();
  size_t left = name.size();
  while (left > 0) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x80 && ascii.lower[byte] != 0) {
      out.push_back(ascii.lower[byte]);
      ++p;
      --left;
      continue;
    }
    wchar_t wc = 0;
    size_t n = std::mbrtowc(&wc, p, left, &state);
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) || n == 0) {
      wc = static_cast<wchar_t>(static_cast<unsigned char>(*p));
      n = 1;
      state = std::mbstate_t{};
    }
    out.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wc))));
    p += n;
    left -= n;
  }
}

std::wstring FoldCase(const std::string& name) {
  std::wstring out;
  out.reserve(name.size());
  AppendFoldedCase(name, out);
  return out;
}
#endif

}  // namespace

int CompareNames(const std::string& a, const std::string& b) {
  return std::wcscoll(FoldCase(a).c_str(), FoldCase(b).c_str());
}

void SortNames(std::vector<std::string>& names) {
  // Each name is folded once, not at every comparison, where folding cost
  // far more than the folder's own reading; the keys share one buffer, each
  // ended by a NUL, rather than a string each.
  std::wstring keys;
  std::vector<size_t> starts;
  starts.reserve(names.size());
  for (const std::string& name : names) {
    starts.push_back(keys.size());
    AppendFoldedCase(name, keys);
    keys.push_back(L'\0');
  }
  std::vector<size_t> order(names.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const wchar_t* key = keys.c_str();
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return std::wcscoll(key + starts[a], key + starts[b]) < 0; });
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (size_t i : order) sorted.push_back(std::move(names[i]));
  names = std::move(sorted);
}

namespace {

FolderListing ListBothKinds(FolderReader& reader) {
  FolderListing listing;
  FolderEntry entry;
  std::error_code error;
  while (reader.Next(entry, error)) {
    if (entry.name.empty() || entry.hidden) continue;
    (entry.is_folder ? listing.folders : listing.files).push_back(std::move(entry.name));
  }
  listing.cut_short = static_cast<bool>(error);
  return listing;
}

}  // namespace

Listing ListEntries(FolderReader& reader, bool folders) {
  FolderListing both = ListBothKinds(reader);
  return {std::move(folders ? both.folders : both.files), both.cut_short};
}

FolderListing ListFoldersAndFiles(const std::string& folder, const FolderOpener& open) {
  std::unique_ptr<FolderReader> reader = open(folder);
  if (!reader) return {};
  return ListBothKinds(*reader);
}

std::unique_ptr<FolderReader> OpenDiskFolder(const std::string& folder) {
  return platform::DiskFiles().OpenFolder(folder);
}

FolderOpener FoldersOf(const platform::MagazineSource& magazine) {
  return [&magazine](const std::string& folder) { return magazine.OpenFolder(folder); };
}

Listing ListEntries(const std::string& folder, bool folders, const FolderOpener& open) {
  std::unique_ptr<FolderReader> reader = open(folder);
  if (!reader) return {};
  return ListEntries(*reader, folders);
}

std::vector<FolderEntry> AllEntries(const platform::MagazineSource& magazine, const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::unique_ptr<FolderReader> reader = magazine.OpenFolder(folder);
  if (!reader) return entries;
  FolderEntry entry;
  std::error_code error;
  while (reader->Next(entry, error)) {
    if (!entry.name.empty()) entries.push_back(entry);
  }
  return entries;
}

std::string CutShortMessage(const std::string& folder) { return "Cannot read the whole folder " + folder; }

bool SamePathIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

std::string WithoutTrailingSeparator(const std::string& path) {
  std::string out = path;
  const size_t root = std::max<size_t>(platform::RootLength(out), 1);
  while (out.size() > root && platform::IsPathSeparator(out.back())) out.pop_back();
  return out;
}

}  // namespace listing
