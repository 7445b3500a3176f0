#pragma once

#include <string>
#include <string_view>

#include "platform/ui/code_pages.h"

namespace ui {

// Decodes names as the labels draw them: UTF-8 where a sequence is valid, and
// each byte that is not part of a valid sequence as its character in the
// charset's code page.
std::u32string DecodeText(std::string_view bytes, Charset charset);

// Decodes text stored in the charset's code page: every byte is one
// character, whatever UTF-8 its bytes might happen to form.
std::u32string DecodeCodePage(std::string_view bytes, Charset charset);

// UTF-8 text as 8-bit bytes of the charset's code page, for DecodeCodePage. A
// character the code page lacks becomes "?", as the system's own conversion
// gives it; bytes that are not valid UTF-8 stay as they are.
std::string EncodeText(std::string_view utf8, Charset charset);

// Characters as UTF-8, for whatever outside the program reads text so.
std::string Utf8(std::u32string_view text);

}  // namespace ui
