// The reader's entry: the real program over SDL, in the folder of its executable.
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/program.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// The folder of the running executable, with a trailing separator.
std::string ProgramFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) exe = std::filesystem::current_path() / "quorvel";
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != kPathDelimiter) folder.push_back(kPathDelimiter);
  return folder;
}

}  // namespace

int main() {
  // Names sort in the user's locale; nothing else depends on it.
  std::setlocale(LC_COLLATE, "");
  std::setlocale(LC_CTYPE, "");
  try {
    platform::SdlBackend backend;
    Program program(backend, ProgramFolder());
    if (!program.Start()) return program.ExitCode();
    return program.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel: %s\n", e.what());
    return 1;
  }
}
