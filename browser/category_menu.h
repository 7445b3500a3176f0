#pragma once

#include <string>

// What the category menu makes of a category's name, for programs that check
// a magazine before it is read.
namespace browser {

// A glyph cell of the menu; each name takes one cell row and a black gap row.
inline constexpr int kMenuCell = 16;
inline constexpr int kMenuLinePitch = 2 * kMenuCell;

// One menu cell per character of a name: a character is an ASCII byte, a
// whole valid UTF-8 sequence or a stray byte, exactly as the entry list splits
// names into the characters it draws. Letters come out in capitals.
std::u32string MenuCharacters(const std::string& name);

// Whether every character of the name is drawn as a letter; any other is a
// black cell.
bool DrawnAsLetters(const std::string& name);

}  // namespace browser
