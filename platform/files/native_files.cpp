/*
 * Holds the differences between Windows and other systems for paths, hidden entries, opening files
 * and program arguments. NativePath and Utf8Text are the two directions of one conversion, and the
 * Windows functions here build on them so that text outside the ANSI code page survives.
 */
#include "platform/files/native_files.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace platform {

bool IsPathSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

size_t RootLength(const std::string& path) {
#ifdef _WIN32
  // "C:\mags" gives 3; a bare "C:" has no separator after the colon and gives 0.
  if (path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2])) return 3;
#endif
  return !path.empty() && IsPathSeparator(path[0]) ? 1 : 0;
}

#ifdef _WIN32

std::filesystem::path NativePath(const std::string& utf8) {
  // The u8string type tells the library that the text is UTF-8; a plain string would be read in
  // the ANSI code page.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Text(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool IsHiddenEntry(const std::filesystem::directory_entry& entry, const std::string&) {
  DWORD attributes = GetFileAttributesW(entry.path().c_str());
  // The failure value has every bit set, so without this test an entry whose attributes can't be
  // read would count as hidden.
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

std::FILE* OpenFile(const std::string& utf8, const char* mode) {
  std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(NativePath(utf8).c_str(), wide_mode.c_str());
}

std::string ExecutableFolder() {
  // Long paths may exceed MAX_PATH; grow until the name fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return Utf8Text(std::filesystem::current_path());
    // A name that doesn't fit is cut and the returned length equals the buffer size, so only a
    // smaller length proves it whole. Otherwise the buffer doubles, from 260 to 520 and so on.
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  return Utf8Text(std::filesystem::path(buffer).parent_path());
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // The min keeps the range valid when argc is 0; otherwise it skips the program name.
  if (wide == nullptr) return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
  std::vector<std::string> arguments;
  for (int k = 1; k < count; ++k) arguments.push_back(Utf8Text(std::filesystem::path(wide[k])));
  // The system allocates the argument array as one block, which the caller must release with
  // LocalFree.
  LocalFree(wide);
  return arguments;
}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

std::filesystem::path NativePath(const std::string& utf8) { return std::filesystem::path(utf8); }

std::string Utf8Text(const std::filesystem::path& path) { return path.string(); }

bool IsHiddenEntry(const std::filesystem::directory_entry&, const std::string& name) {
  return !name.empty() && name[0] == '.';
}

std::FILE* OpenFile(const std::string& utf8, const char* mode) { return std::fopen(utf8.c_str(), mode); }

std::string ExecutableFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // The file name is only there for parent_path to take off again, which leaves the current
  // folder.
  if (error) exe = std::filesystem::current_path() / "quorvel";
  return exe.parent_path().string();
}

#endif

}  // namespace platform
