#pragma once

// The file system as the reader sees it: names are UTF-8 text everywhere in the
// program; on Windows they reach the system through its wide-character API, so
// that every name a user gives a file can be listed and opened.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The folder separator of this platform; every path the reader builds uses it.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Windows takes "/" as a separator too.
bool IsPathSeparator(char c);

// The length of the root at the start of an absolute path: "/" or "C:\".
// 0 when the path has none.
size_t RootLength(const std::string& path);

std::filesystem::path NativePath(const std::string& utf8);
std::string Utf8Text(const std::filesystem::path& path);

// Hidden entries are not listed: on Windows those marked hidden or system,
// elsewhere those whose name starts with a dot. `name` is the entry's name
// as Utf8Text gives it.
bool IsHiddenEntry(const std::filesystem::directory_entry& entry, const std::string& name);

// fopen for a UTF-8 path; null when the file can't be opened.
std::FILE* OpenFile(const std::string& utf8, const char* mode);

// The folder of the running executable, without a trailing separator; the
// current folder when the system doesn't say.
std::string ExecutableFolder();

// The program's arguments after its name, as UTF-8. Windows hands main() its
// arguments in the ANSI code page, where a name outside it is lost (a
// magazine dropped on the reader from a folder named in Cyrillic), so there
// they are taken from the wide-character command line.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace platform
