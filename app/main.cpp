// The reader's entry: the real program over SDL, in the folder of its executable.
#include <clocale>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/console.h"
#include "app/program.h"
#include "app/version.h"
#include "platform/sdl/sdl_audio.h"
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
  const std::vector<std::string> arguments = argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                                                       : std::vector<std::string>();
  const CommandLine command = ParseCommandLine(arguments);
  switch (command.action) {
    case CommandLine::Action::Read:
      break;
    case CommandLine::Action::ShowHelp:
      WriteToConsole(stdout, UsageText());
      return 0;
    case CommandLine::Action::ShowVersion:
      PrintVersion();
      return 0;
    case CommandLine::Action::Refuse:
      WriteToConsole(stderr, UsageText());
      return kUsageExitStatus;
  }
  // Names sort in the user's locale; nothing else depends on it.
  std::setlocale(LC_COLLATE, "");
  std::setlocale(LC_CTYPE, "");
  try {
    platform::SdlBackend screen(command.screen_mode);
    platform::SdlAudio sound;
    Program program({screen, screen, screen, sound}, ProgramFolder());
    if (!program.Start()) return program.ExitCode();
    return program.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel: %s\n", e.what());
    return 1;
  }
}
