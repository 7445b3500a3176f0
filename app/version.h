#pragma once

// The reader's version comes from the build (the project's version in CMakeLists.txt).
inline constexpr const char* kQuorvelVersion = QUORVEL_VERSION;

// Prints "quorvel VERSION" on the standard output; on Windows, whose reader has
// no console of its own, on the console of the command that started it.
void PrintVersion();
