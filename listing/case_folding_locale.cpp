#include "listing/case_folding.h"

#include <array>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

namespace listing {

namespace {

// How the current locale reads and lower-cases each byte below 0x80, worked
// out once per locale: most names are all ASCII, and mbrtowc and towlower
// for every character of every name cost more than the folder's reading.
// Looked up per locale rather than assumed: a Turkish locale lower-cases
// "I" to a dotless i.
struct AsciiFolding {
  std::string locale;  // setlocale never names one ""
  // 0 where the locale's encoding does not give the byte a character of
  // its own (a stateful one, or not ASCII-compatible there).
  std::array<wchar_t, 128> lower{};
};

const AsciiFolding& CurrentAsciiFolding() {
  thread_local AsciiFolding folding;
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  if (locale == nullptr) locale = "";
  if (folding.locale != locale) {
    folding.locale = locale;
    const bool stateless = std::mblen(nullptr, 0) == 0;
    for (int byte = 1; byte < 128; ++byte) {
      const char c = static_cast<char>(byte);
      wchar_t wc = 0;
      std::mbstate_t state{};
      const bool alone = stateless && std::mbrtowc(&wc, &c, 1, &state) == 1;
      folding.lower[byte] = alone ? static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wc))) : 0;
    }
  }
  return folding;
}

}  // namespace

// Decoded in the current locale.
void AppendFoldedCase(const std::string& name, std::wstring& out) {
  const AsciiFolding& ascii = CurrentAsciiFolding();
  std::mbstate_t state{};
  const char* p = name.data();
  size_t left = name.size();
  while (left > 0) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x80 && ascii.lower[byte] != 0) {
      out.push_back(ascii.lower[byte]);
      ++p;
      --left;
      continue;
    }
    wchar_t wc = 0;
    size_t n = std::mbrtowc(&wc, p, left, &state);
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) || n == 0) {
      wc = static_cast<wchar_t>(static_cast<unsigned char>(*p));
      n = 1;
      state = std::mbstate_t{};
    }
    out.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wc))));
    p += n;
    left -= n;
  }
}

std::wstring FoldCase(const std::string& name) {
  std::wstring out;
  out.reserve(name.size());
  AppendFoldedCase(name, out);
  return out;
}

}  // namespace listing
