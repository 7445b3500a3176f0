/*
 * Checks the text form of a place in the reader, section/category/entry@row, in both directions,
 * and the search for a name in a list. Parsing gives an empty optional for text that is no
 * address; writing encodes names so that parsing returns them unchanged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "browser/reader_address.h"

namespace {

using browser::ParseReaderAddress;
using browser::ReaderAddress;
using browser::ReaderAddressText;

// Section names are matched in any letter case and come back in capitals, while categories and
// entries keep theirs. Parts left out are empty strings, and a missing row is no value rather than
// 0.
TEST(ReaderAddress, ReadsSectionsCategoriesEntriesAndRows) {
  struct Case {
    const char* text;
    const char* section;
    const char* category;
    const char* entry;
    std::optional<int32_t> row;
  } cases[] = {
      {"", "", "", "", std::nullopt},
      {"HIRES", "HIRES", "", "", std::nullopt},
      {"hires/", "HIRES", "", "", std::nullopt},
      {"Music/Chiptunes", "MUSIC", "Chiptunes", "", std::nullopt},
      {"ASCII/Letters/poem.png", "ASCII", "Letters", "poem.png", std::nullopt},
      {"ASCII/Letters/poem.png@1200", "ASCII", "Letters", "poem.png", 1200},
      {"information@60", "INFORMATION", "", "", 60},
      // Escapes of any case decode to the name's bytes; '+' is itself.
      {"HIRES/My%20Pics/Gr%c3%BC%C3%9Fe+1.jpg", "HIRES", "My Pics", "Grüße+1.jpg", std::nullopt},
      // An '@' of a name is encoded, so only the last, bare one gives the row.
      {"ASCII/a%40b/x@y.png@7", "ASCII", "a@b", "x@y.png", 7},
  };
  for (const Case& c : cases) {
    const std::optional<ReaderAddress> address = ParseReaderAddress(c.text);
    // The ASSERT ends the test before an empty optional could be dereferenced below.
    ASSERT_TRUE(address) << c.text;
    EXPECT_EQ(address->section, c.section) << c.text;
    EXPECT_EQ(address->category, c.category) << c.text;
    EXPECT_EQ(address->entry, c.entry) << c.text;
    EXPECT_EQ(address->page_row, c.row) << c.text;
  }
}

// Covered are an unknown, empty or missing section, an empty category, too many parts, a category
// under INFORMATION, broken escapes and rows that are not plain digits. The ten-digit row is
// refused although 1234567890 would fit into an int32_t.
TEST(ReaderAddress, RefusesWhatIsNoAddress) {
  for (const char* text : {"PICTURES", "HIRES//x.png", "/HIRES", "HIRES/Plasma/a/b", "INFORMATION/x", "HIRES/%4",
                           "HIRES/%zz", "ASCII/x.png@", "ASCII/x.png@-3", "ASCII/x.png@12a", "ASCII/x.png@1234567890",
                           "@5"}) {
    EXPECT_FALSE(ParseReaderAddress(text)) << text;
  }
}

TEST(ReaderAddress, WrittenAsABrowserEncodesAndReadBackTheSame) {
  ReaderAddress address;
  address.section = "ASCII";
  address.category = "Über uns";
  // The slash inside the name is written as %2F, so reading back does not split the entry there.
  address.entry = "a@b/c%d#e?f(1)!~*'.png";
  address.page_row = 42;
  const std::string text = ReaderAddressText(address);
  EXPECT_EQ(text, "ASCII/%C3%9Cber%20uns/a%40b%2Fc%25d%23e%3Ff(1)!~*'.png@42");
  const std::optional<ReaderAddress> back = ParseReaderAddress(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->category, address.category);
  EXPECT_EQ(back->entry, address.entry);
  EXPECT_EQ(back->page_row, 42);

  ReaderAddress section;
  section.section = "HIRES";
  EXPECT_EQ(ReaderAddressText(section), "HIRES");
}

// An exact match anywhere in the list wins over an earlier one that differs in case:
// \"Fractal.jpg\" gives 2, not 1. Without an exact match the first one ignoring case counts, so
// \"FRACTAL.JPG\" gives 1. Part of a name is no match.
TEST(ReaderAddress, FindsTheSameNameBeforeOneThatDiffersInLetterCase) {
  const std::vector<std::string> names = {"Plasma", "fractal.JPG", "Fractal.jpg", "Ärger"};
  EXPECT_EQ(browser::FindName(names, "Fractal.jpg"), 2u);
  EXPECT_EQ(browser::FindName(names, "FRACTAL.JPG"), 1u);
  EXPECT_EQ(browser::FindName(names, "plasma"), 0u);
  EXPECT_EQ(browser::FindName(names, "Plasm"), std::nullopt);
  EXPECT_EQ(browser::FindName({}, "x"), std::nullopt);
}

}  // namespace
