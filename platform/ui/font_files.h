#pragma once

#include <string>

namespace ui {

// The font file to draw `family` with on this system; never empty (a font the
// system surely has when the family is missing). Fonts carried in a "fonts"
// folder beside the reader are taken when the system lacks the family.
std::string FindFontFile(const std::string& family);

// The folder beside the reader that carries its fonts.
inline constexpr const char* kCarriedFontsFolder = "fonts";

}  // namespace ui
