#pragma once

// The reader's version comes from the build (the project's version in CMakeLists.txt).
inline constexpr const char* kQuorvelVersion = QUORVEL_VERSION;

// Prints "quorvel VERSION" and, on a line of its own, the SDL the reader was
// built with and the one it runs with ("SDL 2.32.4 (running 2.32.4)"), on the
// standard output; on Windows, whose reader has no console of its own, on the
// console of the command that started it.
void PrintVersion();
