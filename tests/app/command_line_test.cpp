/*
 * Runs ParseCommandLine over a table of argument lists and compares the resulting action, screen
 * mode and magazine with each row. The rows cover an empty list, single options, a magazine on
 * either side of an option, and lists that must be refused. A plain word counts as a magazine, so
 * "desktop" names one while "--Desktop" is refused.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;
using platform::ScreenMode;

TEST(CommandLine, TakesAtMostOneKnownOptionAndOneMagazine) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    ScreenMode screen_mode;
    std::string magazine = "";
  } cases[] = {
      {{}, Action::Read, ScreenMode::Switched},
      {{"--desktop"}, Action::Read, ScreenMode::Desktop},
      {{"--window"}, Action::Read, ScreenMode::Window},
      {{"--help"}, Action::ShowHelp, ScreenMode::Switched},
      {{"--version"}, Action::ShowVersion, ScreenMode::Switched},
      // A magazine, before or after the option.
      {{"mag.zip"}, Action::Read, ScreenMode::Switched, "mag.zip"},
      {{"--window", "/m/Mag"}, Action::Read, ScreenMode::Window, "/m/Mag"},
      {{"desktop", "--desktop"}, Action::Read, ScreenMode::Desktop, "desktop"},
      // Anything else would leave the display switching when it should not.
      {{"--Desktop"}, Action::Refuse, ScreenMode::Switched},
      {{"--desktop="}, Action::Refuse, ScreenMode::Switched},
      {{"-h"}, Action::Refuse, ScreenMode::Switched},
      {{""}, Action::Refuse, ScreenMode::Switched},
      {{"--desktop", "--window"}, Action::Refuse, ScreenMode::Switched},
      {{"--window", "--window"}, Action::Refuse, ScreenMode::Switched},
      {{"--help", "--bogus"}, Action::Refuse, ScreenMode::Switched},
      {{"a.zip", "b.zip"}, Action::Refuse, ScreenMode::Switched},
      {{"a.zip", "--bogus"}, Action::Refuse, ScreenMode::Switched},
  };
  for (const Case& c : cases) {
    const CommandLine command = ParseCommandLine(c.arguments);
    std::string shown;
    // Brackets make an empty argument visible in a failure: {""} prints as [], while an empty list
    // prints nothing.
    for (const std::string& a : c.arguments) shown += "[" + a + "]";
    EXPECT_EQ(command.action, c.action) << shown;
    // Checked for refusals too: "--desktop" followed by "--window" must give Switched, not the
    // first option's Desktop.
    EXPECT_EQ(command.screen_mode, c.screen_mode) << shown;
    // A refused command line's magazine is left unchecked.
    if (c.action != Action::Refuse) EXPECT_EQ(command.magazine, c.magazine) << shown;
  }
}

}  // namespace
