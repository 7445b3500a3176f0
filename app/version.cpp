#include "app/version.h"

#include <string>

#include "app/console.h"

void PrintVersion() { WriteToConsole(stdout, std::string("quorvel ") + kQuorvelVersion + "\n"); }
