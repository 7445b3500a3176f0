#pragma once

#include <string>

namespace listing {

// Names as the lists compare them: lower-case wide characters, so that
// wcscoll sorts them without regard to letter case. Each system decodes the
// UTF-8 of names its own way (case_folding_windows.cpp, case_folding_locale.cpp).

// The name folded, added to `out`. A byte that doesn't decode stands for
// itself, so every name still has a fixed place.
void AppendFoldedCase(const std::string& name, std::wstring& out);

// The name folded on its own.
std::wstring FoldCase(const std::string& name);

}  // namespace listing
