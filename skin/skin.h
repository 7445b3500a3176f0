#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The skin's pictures, compiled into the program so that it reads no skin
// file at run time: background.jpg (the whole 1024 x 768 window, every button
// unlit), the lit buttons (ascii_lit.jpg ... dots_lit.jpg, each exactly the
// size of its button), thumb.bmp (the scroll grip, magenta where the track
// shows through) and font.bmp (the letters A to Z in 16-pixel cells).
//
// The pictures are drawn by tools/skin/make_skin.py and committed in skin/;
// the build turns their bytes into a table of constants.
namespace skin {

// The bytes of the picture with this file name, for example "background.jpg",
// exactly as the file in skin/ holds them; an empty span when no picture has
// that name. Names are case-sensitive. The bytes are constants that live as
// long as the program, and any thread may call this.
std::span<const uint8_t> File(std::string_view name);

}  // namespace skin
