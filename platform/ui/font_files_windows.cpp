#include <windows.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/files/native_files.h"
#include "platform/ui/font_files.h"

namespace ui {

namespace {

// The system's fonts folder, C:\Windows\Fonts on most machines.
std::filesystem::path SystemFontsFolder() {
  wchar_t windows[MAX_PATH];
  UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  return std::filesystem::path(windows) / L"Fonts";
}

std::string ExistingFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) ? platform::Utf8Text(file) : "";
}

}  // namespace

// Fonts are files named after their family in the system's fonts folder
// ("tahoma.ttf"); then the reader's own copy beside it; Arial, which every
// Windows has, is the last fallback.
std::string FindFontFile(const std::string& family) {
  std::string name = family;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  name += ".ttf";
  const std::filesystem::path system = SystemFontsFolder();
  const std::filesystem::path carried = platform::NativePath(platform::ExecutableFolder()) / kCarriedFontsFolder;
  for (const auto& file : {system / name, carried / name, system / "arial.ttf"}) {
    std::string found = ExistingFile(file);
    if (!found.empty()) return found;
  }
  return platform::Utf8Text(system / "arial.ttf");
}

}  // namespace ui
