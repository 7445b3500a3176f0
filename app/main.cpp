// The reader's entry: the real program over SDL, in the folder of its executable.
#include <clocale>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/program.h"
#include "app/version.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// The folder of the running executable, with a trailing separator.
std::string ProgramFolder() {
  std::string folder = platform::ExecutableFolder();
  if (folder.empty() || folder.back() != platform::kPathSeparator) folder.push_back(platform::kPathSeparator);
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  // The one argument the reader knows; without any it behaves as it always has.
  if (argc == 2 && std::string(argv[1]) == "--version") {
    PrintVersion();
    return 0;
  }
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
