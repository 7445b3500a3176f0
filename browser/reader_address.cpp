/*
 * Turns the text of a link into a section, category, entry and page row, and writes such an
 * address back as text. Parsing takes the row off the end first, then cuts the rest at each slash
 * and decodes every name by itself; writing escapes the category and the entry, so a slash or '@'
 * inside them can't be taken for a separator. Both directions share one section table, and
 * FindName then matches a name against a given list.
 */
#include "browser/reader_address.h"

#include <array>
#include <cctype>

#include "listing/case_folding.h"
#include "main_window/state_values.h"

namespace {

// The top menu's sections by name, with CurrentSection's value for each.
struct Section {
  const char* name;
  int32_t number;
};
constexpr std::array<Section, 4> kSections = {{{"ASCII", main_window::kAscii},
                                               {"MUSIC", main_window::kMusic},
                                               {"HIRES", main_window::kHires},
                                               {browser::kInformationSection, main_window::kInformation}}};
// A page's row is written in at most this many digits, which an int32_t holds.
constexpr size_t kMostRowDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// encodeURIComponent's unreserved characters.
bool StaysAsItIs(unsigned char c) {
  // The bound of 0x80 keeps the bytes of multi-byte UTF-8 characters escaped, whatever isalnum
  // says of them in the current locale.
  return (c < 0x80 && std::isalnum(c) != 0) || c == '-' || c == '_' || c == '.' || c == '!' || c == '~' ||
         c == '*' || c == '\'' || c == '(' || c == ')';
}

std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string name;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name.push_back(text[i]);
      continue;
    }
    // Both digits must lie within the text: "%4" fails here, while "%41" passes and gives 'A'.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    name.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return name;
}

void AppendEncoded(const std::string& name, std::string& out) {
  static const char kHex[] = "0123456789ABCDEF";
  // Bytes are taken unsigned so that the shift below stays within 0 to 15: 0xC3 gives "%C3", where
  // a negative char would index before the table.
  for (unsigned char c : name) {
    if (StaysAsItIs(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
}

std::optional<std::string> SectionNamed(const std::string& name) {
  for (const Section& section : kSections) {
    const std::string_view known = section.name;
    if (known.size() != name.size()) continue;
    bool same = true;
    // Only the given name is raised to capitals, so the names in the table must be in capitals to
    // match at all.
    for (size_t i = 0; i < name.size() && same; ++i) {
      same = std::toupper(static_cast<unsigned char>(name[i])) == known[i];
    }
    if (same) return std::string(known);
  }
  return std::nullopt;
}

}  // namespace

std::optional<browser::ReaderAddress> browser::ParseReaderAddress(std::string_view text) {
  ReaderAddress address;
  const size_t at = text.rfind('@');
  if (at != std::string_view::npos) {
    const std::string_view row = text.substr(at + 1);
    if (row.empty() || row.size() > kMostRowDigits) return std::nullopt;
    int32_t value = 0;
    for (char c : row) {
      if (!IsDigit(c)) return std::nullopt;
      // Nine digits reach 999999999 at most, so this can't overflow.
      value = value * 10 + (c - '0');
    }
    address.page_row = value;
    text = text.substr(0, at);
  }
  // One closing slash is forgiven: "HIRES/" reads as "HIRES", but "HIRES//" still ends in an empty
  // name and is refused.
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);
  // Empty text is the reader's start, which has no page, so "@5" alone is refused.
  if (text.empty()) return address.page_row ? std::nullopt : std::optional(address);

  std::vector<std::string> names;
  while (true) {
    const size_t slash = text.find('/');
    // Decoding comes after the cut, so "%2F" gives a slash within a name.
    const std::optional<std::string> name = PercentDecoded(text.substr(0, slash));
    if (!name || name->empty()) return std::nullopt;
    names.push_back(*name);
    if (slash == std::string_view::npos) break;
    text = text.substr(slash + 1);
  }
  const std::optional<std::string> section = SectionNamed(names[0]);
  // The information page is a section without categories.
  const size_t most_names = section == kInformationSection ? 1 : 3;
  if (!section || names.size() > most_names) return std::nullopt;
  address.section = *section;
  if (names.size() > 1) address.category = names[1];
  if (names.size() > 2) address.entry = names[2];
  return address;
}

std::string browser::SectionName(int32_t section) {
  for (const Section& known : kSections) {
    if (known.number == section) return known.name;
  }
  return "";
}

std::string browser::ReaderAddressText(const ReaderAddress& address) {
  std::string text = address.section;
  // An entry without a category is left out, since it would be read back as the category.
  for (const std::string* name : {&address.category, &address.entry}) {
    if (name->empty()) break;
    text.push_back('/');
    AppendEncoded(*name, text);
  }
  if (address.page_row) text += "@" + std::to_string(*address.page_row);
  return text;
}

std::optional<size_t> browser::FindName(const std::vector<std::string>& names, const std::string& wanted) {
  // The exact pass runs over the whole list first, so with "A.txt" before "a.txt", asking for
  // "a.txt" finds the second.
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == wanted) return i;
  }
  const std::wstring folded = listing::FoldCase(wanted);
  for (size_t i = 0; i < names.size(); ++i) {
    if (listing::FoldCase(names[i]) == folded) return i;
  }
  return std::nullopt;
}
