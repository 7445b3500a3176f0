#include "listing/name_order.h"

#include <algorithm>
#include <cwchar>
#include <numeric>
#include <utility>
#include <vector>

#include "listing/case_folding.h"

namespace listing {

int CompareNames(const std::string& a, const std::string& b) {
  return std::wcscoll(FoldCase(a).c_str(), FoldCase(b).c_str());
}

void SortNames(std::vector<std::string>& names) {
  // Each name is folded once, not at every comparison, where folding cost
  // far more than the folder's own reading; the keys share one buffer, each
  // ended by a NUL, rather than a string each.
  std::wstring keys;
  std::vector<size_t> starts;
  starts.reserve(names.size());
  for (const std::string& name : names) {
    starts.push_back(keys.size());
    AppendFoldedCase(name, keys);
    keys.push_back(L'\0');
  }
  std::vector<size_t> order(names.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const wchar_t* key = keys.c_str();
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return std::wcscoll(key + starts[a], key + starts[b]) < 0; });
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (size_t i : order) sorted.push_back(std::move(names[i]));
  names = std::move(sorted);
}

}  // namespace listing
