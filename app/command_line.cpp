#include "app/command_line.h"

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  if (arguments.empty()) return command;
  if (arguments.size() > 1) {
    command.action = CommandLine::Action::Refuse;
    return command;
  }
  const std::string& option = arguments[0];
  if (option == "--desktop") {
    command.screen_mode = platform::ScreenMode::Desktop;
  } else if (option == "--window") {
    command.screen_mode = platform::ScreenMode::Window;
  } else if (option == "--help") {
    command.action = CommandLine::Action::ShowHelp;
  } else if (option == "--version") {
    command.action = CommandLine::Action::ShowVersion;
  } else {
    command.action = CommandLine::Action::Refuse;
  }
  return command;
}

std::string UsageText() {
  return "Usage: quorvel [--desktop | --window | --help | --version]\n"
         "\n"
         "Reads the magazine beside the program, full screen: the display is switched\n"
         "to 1024 x 768 while the reader runs.\n"
         "\n"
         "  --desktop  full screen on the display's own mode, without switching it: the\n"
         "             reader is enlarged by the largest whole factor that fits\n"
         "  --window   in an ordinary window at its own size, without switching the display\n"
         "  --help     shows this and ends\n"
         "  --version  shows the reader's version and its SDL's, and ends\n";
}
