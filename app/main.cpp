// The reader's entry: the real program over SDL, on the magazine beside its
// executable or the one named on the command line.
#include <clocale>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/console.h"
#include "app/program.h"
#include "app/version.h"
#include "platform/sdl/desktop_audio.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_media_controls.h"
#include "platform/files/folder_source.h"
#include "platform/files/magazine_opening.h"

namespace {

// The folder of the running executable, with a trailing separator.
std::string ProgramFolder() {
  std::string folder = platform::ExecutableFolder();
  if (folder.empty() || folder.back() != platform::kPathSeparator) folder.push_back(platform::kPathSeparator);
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = platform::CommandLineArguments(argc, argv);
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
  // A magazine that can't be opened is told before any window opens.
  std::shared_ptr<const platform::MagazineSource> magazine;
  if (command.magazine.empty()) {
    magazine = std::make_shared<platform::FolderSource>(ProgramFolder());
  } else {
    std::string error;
    magazine = platform::OpenMagazine(command.magazine, error);
    if (!magazine) {
      WriteToConsole(stderr, "quorvel: " + error + "\n");
      return 1;
    }
  }
  try {
    platform::SdlBackend screen(command.screen_mode);
    const std::unique_ptr<platform::AudioOutputs> sound = platform::DesktopAudio();
    const std::unique_ptr<platform::MediaControls> media = platform::OpenSystemMediaControls();
    Program program({screen, screen, screen, *sound, *media}, std::move(magazine), Program::Options{});
    if (!program.Start()) return program.ExitCode();
    return program.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel: %s\n", e.what());
    return 1;
  }
}
