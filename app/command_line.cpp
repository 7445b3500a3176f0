/*
 * Turns the argument list into a CommandLine in a single pass and supplies the usage text. Parsing
 * starts from the defaults, and each accepted argument changes one field. Any breach of the rules
 * returns at once with a fresh Refuse command, so settings parsed earlier never reach the caller.
 */
#include "app/command_line.h"

namespace {

CommandLine Refused() {
  CommandLine command;
  command.action = CommandLine::Action::Refuse;
  return command;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  bool option_given = false;
  for (const std::string& argument : arguments) {
    // An empty magazine field means that none was given, both here and to main, so an empty
    // argument can't stand for one. The check also lets the next line read the first character.
    if (argument.empty()) return Refused();
    if (argument[0] != '-') {
      if (!command.magazine.empty()) return Refused();
      command.magazine = argument;
      continue;
    }
    // Counts options of any kind, so "--window --help" is refused, as is "--help" given twice.
    if (option_given) return Refused();
    option_given = true;
    if (argument == "--desktop") {
      command.screen_mode = platform::ScreenMode::Desktop;
    } else if (argument == "--window") {
      command.screen_mode = platform::ScreenMode::Window;
    } else if (argument == "--help") {
      command.action = CommandLine::Action::ShowHelp;
    } else if (argument == "--version") {
      command.action = CommandLine::Action::ShowVersion;
    } else {
      // A lone "-" ends here too, since it counts as an option.
      return Refused();
    }
  }
  return command;
}

std::string UsageText() {
  return "Usage: quorvel [--desktop | --window | --help | --version] [MAGAZINE]\n"
         "\n"
         "Reads the magazine beside the program, full screen: the display is switched\n"
         "to 1024 x 768 while the reader runs. MAGAZINE names another: its folder, or a\n"
         "zip archive that holds it, which is read as it is, never unpacked.\n"
         "\n"
         "  --desktop  full screen on the display's own mode, without switching it: the\n"
         "             reader is enlarged by the largest whole factor that fits\n"
         "  --window   in an ordinary window at its own size, without switching the display\n"
         "  --help     shows this and ends\n"
         "  --version  shows the reader's version and its SDL's, and ends\n";
}
