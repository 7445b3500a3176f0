#include "platform/ui/font_files.h"

namespace ui {

// The browser reader carries the Wine project's Tahoma in its own file system
// (embedded by the build at this path); it is the one font the reader draws
// with, so every family is answered with it.
std::string FindFontFile(const std::string& /*family*/) { return "/fonts/tahoma.ttf"; }

}  // namespace ui
