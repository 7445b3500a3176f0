/*
 * Converts between UTF-8, single-byte code pages and UTF-32. DecodeText and EncodeText walk their
 * input through ValidUtf8Length, which tells how many bytes the next character takes, and treat a
 * 0 as one stray byte, so both move forward on each turn and finish on malformed input. Both
 * decoders turn code page bytes into characters through UpperHalf, while EncodeText searches the
 * same table the other way.
 */
#include "platform/ui/text_decoding.h"

#include <algorithm>

namespace ui {

namespace {

// Length of the valid UTF-8 sequence at the start of `s`, 0 if there is none.
size_t ValidUtf8Length(std::string_view s, char32_t& out) {
  // Where char is signed, a byte such as 0xC3 would be negative without the cast and fail the
  // range tests.
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  // Read without a size check, so `s` must not be empty; both callers loop only while bytes
  // remain.
  unsigned char c = b(0);
  size_t len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (c < 0x80) {
    out = c;
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    // C3 A9 starts with 3, then 3 << 6 | 0x29 gives 0xE9.
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  // The lead byte alone does not rule out overlong forms: E0 80 80 decodes to 0, below the 0x800
  // that three bytes start at. Surrogates and values past 0x10FFFF are refused here too.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  out = cp;
  return len;
}

const std::array<char32_t, 128>& TableOf(Charset charset) {
  return charset == Charset::Arabic ? kCodePage1256 : kCodePage1252;
}

// A byte of the code page's upper half as its character; one the code page
// leaves undefined as the replacement character.
char32_t UpperHalf(unsigned char byte, Charset charset) {
  const char32_t mapped = TableOf(charset)[byte - 0x80];
  return mapped != 0 ? mapped : U'\uFFFD';
}

}  // namespace

std::u32string DecodeText(std::string_view bytes, Charset charset) {
  std::u32string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t cp = 0;
    size_t n = ValidUtf8Length(bytes, cp);
    if (n == 0) {
      text.push_back(UpperHalf(static_cast<unsigned char>(bytes[0]), charset));
      n = 1;
    } else {
      text.push_back(cp);
    }
    bytes.remove_prefix(n);
  }
  return text;
}

std::u32string DecodeCodePage(std::string_view bytes, Charset charset) {
  std::u32string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text.push_back(byte < 0x80 ? char32_t{byte} : UpperHalf(byte, charset));
  }
  return text;
}

std::string EncodeText(std::string_view utf8, Charset charset) {
  const auto& table = TableOf(charset);
  std::string bytes;
  bytes.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t cp = 0;
    size_t n = ValidUtf8Length(utf8, cp);
    // cp is still 0 here, so a stray byte skips the table search and is copied below as ASCII is.
    if (n == 0) n = 1;
    const auto in_table = cp >= 0x80 ? std::find(table.begin(), table.end(), cp) : table.end();
    if (n > 1) {
      bytes.push_back(in_table != table.end() ? static_cast<char>(0x80 + (in_table - table.begin())) : '?');
    } else {
      bytes.append(utf8.substr(0, n));
    }
    utf8.remove_prefix(n);
  }
  return bytes;
}

std::string Utf8(std::u32string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char32_t c : text) {
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // U+20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
      bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return bytes;
}

}  // namespace ui
