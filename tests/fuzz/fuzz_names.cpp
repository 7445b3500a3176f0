// Decodes whatever bytes the fuzzer makes as a file or folder name, as the
// entry list draws it and as the category menu splits it into cells, and
// orders it as the folder listing does. Names come from the magazine's folders
// and may hold any byte but '/' and NUL.
//
//   fuzz_names -dict=tests/fuzz/dict/names.dict corpus/

#include <cstddef>
#include <cstdint>
#include <clocale>
#include <cstdlib>
#include <string>

#include "listing/name_order.h"
#include "platform/ui/text_decoding.h"

namespace {

// The UTF-8 bytes of one character, to check that what was decoded as UTF-8
// re-encodes to the very bytes it came from.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

void CheckDecoding(const std::string& name, ui::Charset charset) {
  const std::u32string text = ui::DecodeText(name, charset);
  // Every character stands for at least one byte, and each is a real
  // character: no surrogate halves, nothing past U+10FFFF.
  if (text.size() > name.size()) std::abort();
  std::size_t at = 0;
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0) std::abort();
    const std::string bytes = Utf8(c);
    if (name.compare(at, bytes.size(), bytes) == 0) {
      at += bytes.size();  // decoded as UTF-8 (or ASCII)
    } else if (static_cast<unsigned char>(name[at]) >= 0x80) {
      at += 1;  // a stray byte, shown as its code page character
    } else {
      std::abort();  // an ASCII byte must come out as itself
    }
  }
  if (at != name.size()) std::abort();
}

}  // namespace

// The reader orders names in the user's locale; a UTF-8 one is the rule.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_COLLATE, "C.UTF-8");
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string name(reinterpret_cast<const char*>(data), size);
  for (char& c : name) {
    if (c == '\0' || c == '/') c = '_';  // bytes no name can hold
  }
  CheckDecoding(name, ui::Charset::Arabic);
  CheckDecoding(name, ui::Charset::Ansi);

  // The listing's order: every name equals itself, and two names compare in
  // opposite ways whichever comes first.
  if (listing::CompareNames(name, name) != 0) std::abort();
  const std::string half = name.substr(size / 2);
  const int forward = listing::CompareNames(name, half);
  const int backward = listing::CompareNames(half, name);
  if ((forward < 0) != (backward > 0)) std::abort();
  return 0;
}
