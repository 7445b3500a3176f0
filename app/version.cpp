/*
 * Joins both version lines into one string for a single console write.
 */
#include "app/version.h"

#include <string>

#include "app/console.h"
#include "platform/sdl/sdl_version.h"

void PrintVersion() {
  WriteToConsole(stdout, std::string("quorvel ") + kQuorvelVersion + "\n" + platform::SdlVersionText() + "\n");
}
