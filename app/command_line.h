#pragma once

#include <string>
#include <vector>

#include "platform/system/screen_mode.h"

// What the reader's arguments ask of it. Without any it reads the magazine
// as it always has, switching the display.
struct CommandLine {
  enum class Action { Read, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Read;
  platform::ScreenMode screen_mode = platform::ScreenMode::Switched;
};

// The arguments after the program's name. At most one option is taken; any
// other argument, or a second one, is refused: a mistyped option must not
// leave the reader switching the display of a screen that should not switch.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What --help prints, and a refused command line on the error output.
std::string UsageText();

// The exit status of a refused command line, as is usual for wrong usage.
inline constexpr int kUsageExitStatus = 2;
