#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace browser {

// What a link into the magazine names, as a web page's address carries it
// after its '#': "HIRES/Plasma/mandel.jpg", "ASCII/Letters/poem.png@1200",
// "MUSIC/Chiptunes", "HIRES". The names are the top menu's sections and the
// magazine's own folder and file names.
struct ReaderAddress {
  std::string section;   // "ASCII", "MUSIC", "HIRES" or "INFORMATION"; empty for the reader's start
  std::string category;  // empty for a section alone
  std::string entry;     // empty for a category alone
  // The page's row at the top of the viewer, for a page.
  std::optional<int32_t> page_row;
};

// The section buttons' names, which an address spells in capitals.
inline constexpr char kInformationSection[] = "INFORMATION";

// The name an address gives the section of CurrentSection's value
// `section`; empty for none.
std::string SectionName(int32_t section);

// Reads an address's text: names separated by '/', each percent-encoded
// UTF-8, and an optional "@row" at the end (an '@' that belongs to a name
// is encoded). The section's name is matched without regard to letter case
// and given back in capitals; other names are given back as written.
// Nothing when the text is not an address: a bad escape, an empty name, a
// name after an entry, a section that is not one of the four.
std::optional<ReaderAddress> ParseReaderAddress(std::string_view text);

// The text of `address`, each name percent-encoded as a browser's
// encodeURIComponent does, so that any name survives a link.
std::string ReaderAddressText(const ReaderAddress& address);

// Where `wanted` is among `names`: the same name, else the first that
// differs from it only in letter case, as Windows finds a file.
std::optional<size_t> FindName(const std::vector<std::string>& names, const std::string& wanted);

}  // namespace browser
