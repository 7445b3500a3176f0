#pragma once

#include <cstdio>
#include <string>

// Writes `text` on the standard output or error (`stream`). On Windows, whose
// reader is a windowed program without a console of its own, that is the
// console of the command that started it, when there is one.
void WriteToConsole(std::FILE* stream, const std::string& text);
