#pragma once

#include <string>
#include <vector>

#include "platform/system/screen_mode.h"

// What the reader's arguments ask of it. Without any it reads the magazine
// beside it as it always has, switching the display.
struct CommandLine {
  enum class Action { Read, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Read;
  platform::ScreenMode screen_mode = platform::ScreenMode::Switched;
  // The magazine to read, a folder or a zip archive; empty: the one beside
  // the program.
  std::string magazine;
};

// The arguments after the program's name: at most one option and at most one
// magazine, in either order. Anything else that starts with "-", a second
// option or a second magazine is refused: a mistyped option must not leave
// the reader switching the display of a screen that should not switch.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What --help prints, and a refused command line on the error output.
std::string UsageText();

// The exit status of a refused command line, as is usual for wrong usage.
inline constexpr int kUsageExitStatus = 2;
