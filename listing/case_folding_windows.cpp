#include "listing/case_folding.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace listing {

// Names are UTF-8 (they come from the wide-character API), which no C locale
// of the Windows runtime decodes: decode them here, then fold the case.
std::wstring FoldCase(const std::string& name) {
  std::wstring out(name.size(), L'\0');
  int n = MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), out.data(),
                              static_cast<int>(out.size()));
  out.resize(static_cast<size_t>(std::max(n, 0)));
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

void AppendFoldedCase(const std::string& name, std::wstring& out) { out += FoldCase(name); }

}  // namespace listing
