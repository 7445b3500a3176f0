/*
 * Checks the category menu from the folders on disk to the pixels in the window, then from a press
 * back to the file list. Expected menus are composed here from the running form's own font strip
 * and compared with the frame pixel by pixel. Each test prepares the magazine before it starts a
 * Reader, then chooses a section to draw the menu and, where needed, presses a row in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/browser/browser_fixture.h"

namespace browser_testing {
namespace {

constexpr int kCell = 16;
// One column short of 26 cells of 16, which would be 416. That is why Z lacks its last column.
constexpr int kStripWidth = 415;

// What a menu of these lines must look like, cell by cell from the font strip:
// a letter's glyph block where the line has a letter ('.' marks any other
// character's cell), black everywhere else.
platform::Bitmap ExpectedMenu(const platform::Bitmap& strip, const std::vector<std::string>& cells) {
  size_t longest = 0;
  for (const std::string& line : cells) longest = std::max(longest, line.size());
  // The longest line sets the width, and each line takes two cells of height, a glyph row and a
  // gap row. ALPHA, BETA and GAMMA.. give 7 * 16 = 112 by 3 * 32 = 96.
  platform::Bitmap menu(kCell * static_cast<int>(longest), 2 * kCell * static_cast<int>(cells.size()));
  for (size_t k = 0; k < cells.size(); ++k) {
    for (size_t j = 0; j < cells[k].size(); ++j) {
      const char c = cells[k][j];
      // Skipped cells keep the bitmap's initial black, which is what the menu shows for digits,
      // spaces and other characters.
      if (c < 'A' || c > 'Z') continue;
      for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
          const int sx = kCell * (c - 'A') + x;
          // For Z, sx runs from 400 to 415, and column 415 lies outside the strip. Without this
          // test the last step would read past the row's end.
          if (sx < kStripWidth) menu.set_pixel(kCell * j + x, 2 * kCell * k + y, strip.pixel(sx, y));
        }
      }
    }
  }
  return menu;
}

// The number of pixels where the window differs from the expected menu.
int Mismatches(Reader& r, const platform::Bitmap& expected) {
  const platform::Bitmap& frame = r.p().frame();
  int wrong = 0;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      // The comparison counts as 1 when the pixels differ, so the sum is the number of wrong
      // pixels.
      wrong += frame.pixel(kMenuLeft + x, kMenuTop + y) != expected.pixel(x, y);
    }
  }
  return wrong;
}

TEST(CategoryMenu, ShowsTheCategoriesInCapitalsWithBlackCellsForOtherCharacters) {
  struct Case {
    const char* what;
    std::vector<std::string> folders;
    // Byte escapes in the names below stand in their own literals, because a following b or e is a
    // hex digit and would be read as part of the escape.
    std::vector<std::string> cells;  // the lines as drawn, '.' for a black cell
  } cases[] = {
      {"sorted, upper-cased, digits and dashes black", {"beta", "Alpha", "gamma-2"}, {"ALPHA", "BETA", "GAMMA.."}},
      {"a space and a digit", {"Demo 7"}, {"DEMO.."}},
      {"a UTF-8 sequence is one cell", {"\xC3\xBC" "ber"}, {".BER"}},
      {"a stray byte is one cell", {"\xFC" "ber"}, {".BER"}},
      {"Z keeps its last column black", {"zz"}, {"ZZ"}},
      {"every letter", {"abcdefghijklmnopqrstuvwxyz"}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}},
  };
  for (const Case& c : cases) {
    Magazine magazine;
    for (const std::string& folder : c.folders) magazine.add(Section::Ascii, folder, {});
    Reader r(magazine);
    r.choose_section(Section::Ascii);
    // The strip comes from the running form, so a changed font picture changes both sides. The
    // test therefore checks the choice and placing of glyphs, not their shapes.
    const platform::Bitmap expected = ExpectedMenu(r.form().Image22->Picture(), c.cells);
    EXPECT_EQ(r.form().Image23->Width(), expected.width) << c.what;
    EXPECT_EQ(r.form().Image23->Height(), expected.height) << c.what;
    EXPECT_TRUE(r.form().Image23->Visible()) << c.what;
    EXPECT_EQ(Mismatches(r, expected), 0) << c.what;
  }
}

TEST(CategoryMenu, TheFirstCaseIsOneHundredTwelveByNinetySix) {
  Magazine magazine;
  for (const char* folder : {"beta", "Alpha", "gamma-2"}) magazine.add(Section::Ascii, folder, {});
  Reader r(magazine);
  r.choose_section(Section::Ascii);
  // Written out as plain numbers so that a mistake shared by ExpectedMenu and the menu would still
  // show.
  EXPECT_EQ(r.form().Image23->Width(), 112);
  EXPECT_EQ(r.form().Image23->Height(), 96);
  // The glyphs are really there: the menu isn't all black.
  int lit = 0;
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 112; ++x) lit += r.p().pixel(kMenuLeft + x, kMenuTop + y) != kBlack;
  }
  // A threshold well above a few stray pixels, yet far below what fourteen letters light.
  EXPECT_GT(lit, 100);
}

TEST(CategoryMenu, OnlyVisibleFoldersAreCategories) {
  Magazine magazine;
  magazine.add(Section::Music, "Tunes", {});
  magazine.add(Section::Music, ".hidden", {});
  // A file directly in the section folder must not become a category. With the hidden folder left
  // out too, one line of 32 rows remains.
  magazine.folder().write("MAG/MUSIC/loose.xm", "x");
  Reader r(magazine);
  r.choose_section(Section::Music);
  EXPECT_EQ(r.form().DirectoryListBox1->Subfolders(), std::vector<std::string>{"Tunes"});
  EXPECT_EQ(r.form().Image23->Height(), 32);
}

TEST(CategoryMenu, ALaterMenuIsDrawnWholeAtItsOwnSize) {
  Magazine magazine;
  for (const char* folder : {"ab", "cd", "ef"}) magazine.add(Section::Ascii, folder, {});
  std::vector<std::string> long_names;
  // Twelve names of twenty equal letters, a to l, make a menu of 20 * 16 = 320 by 12 * 32 = 384,
  // larger than the one drawn before it in both directions.
  for (char c = 'a'; c < 'a' + 12; ++c) long_names.push_back(std::string(20, c));
  for (const std::string& name : long_names) magazine.add(Section::Hires, name, {});
  magazine.add(Section::Music, "x", {});
  Reader r(magazine);

  r.choose_section(Section::Ascii);
  r.choose_section(Section::Hires);
  std::vector<std::string> cells;
  for (const std::string& name : long_names) cells.push_back(std::string(20, static_cast<char>(name[0] - 'a' + 'A')));
  platform::Bitmap expected = ExpectedMenu(r.form().Image22->Picture(), cells);
  EXPECT_EQ(r.form().Image23->Width(), 320);
  EXPECT_EQ(r.form().Image23->Height(), 384);
  EXPECT_EQ(Mismatches(r, expected), 0);

  // A smaller menu afterwards keeps nothing of the larger one.
  r.choose_section(Section::Music);
  EXPECT_EQ(r.form().Image23->Picture().width, 16);
  EXPECT_EQ(r.form().Image23->Picture().height, 32);
  const platform::Bitmap& skin = r.form().Image1->Picture();
  // The point 20, 40 lies outside the new 16 by 32 menu but inside the earlier 320 by 384 one, so
  // the skin must show there again.
  EXPECT_EQ(r.p().pixel(kMenuLeft + 20, kMenuTop + 40), skin.pixel(kMenuLeft + 20, kMenuTop + 40));
}

TEST(CategoryMenu, APressOnANameOrTheGapRowUnderItChoosesTheCategory) {
  struct Case {
    int y;
    const char* chosen;  // nullptr: nothing chosen
    // A line is 32 rows high and takes presses on its rows 0 to 16, one row more than the glyphs.
    // Row 17 therefore chooses nothing, and row 32 already belongs to the next name.
    const char* listed;  // the chosen category's file
  } cases[] = {{0, "Alpha", "a.txt"},      {16, "Alpha", "a.txt"}, {17, nullptr, ""},
               {31, nullptr, ""},          {32, "beta", "b.txt"},  {48, "beta", "b.txt"},
               {64, "gamma-2", "g.txt"}};
  Magazine magazine;
  magazine.add(Section::Ascii, "beta", {"b.txt"});
  magazine.add(Section::Ascii, "Alpha", {"a.txt"});
  magazine.add(Section::Ascii, "gamma-2", {"g.txt"});
  for (const Case& c : cases) {
    // A new Reader for each press, so that a choice left from the case before cannot make a dead
    // row look live.
    Reader r(magazine);
    r.choose_section(Section::Ascii);
    r.press_menu(c.y);
    TForm1& f = r.form();
    if (c.chosen == nullptr) {
      EXPECT_FALSE(f.Label2->Visible()) << c.y;
      // Still the start value. A category choice would have made it -1.
      EXPECT_EQ(f.EntryList.SelectedEntry(), 666) << c.y;
      continue;
    }
    EXPECT_EQ(f.DirectoryListBox2->Directory(), magazine.path() + "MAG/ASCII/" + c.chosen) << c.y;
    EXPECT_EQ(f.DirectoryListBox2->CurrentName(), c.chosen) << c.y;
    // The file list must follow the directory box, or the caption would show another folder's
    // files.
    EXPECT_EQ(f.FileListBox1->Directory(), f.DirectoryListBox2->Directory()) << c.y;
    EXPECT_EQ(f.Label2->Caption(), c.listed) << c.y;
    EXPECT_TRUE(f.Label2->Visible()) << c.y;
    EXPECT_TRUE(f.Image23->Visible()) << c.y;
  }
}

TEST(CategoryMenu, APressAnywhereAlongTheLineCounts) {
  Magazine magazine;
  magazine.add(Section::Ascii, "aaaaaa", {"a.txt"});
  // Six letters are 96 pixels wide, so 0 and 95 are the first and last columns of the line.
  for (int x : {0, 50, 95}) {
    Reader r(magazine);
    r.choose_section(Section::Ascii);
    r.p().click(kMenuLeft + x, kMenuTop + 8);
    EXPECT_TRUE(r.form().Label2->Visible()) << x;
  }
}

TEST(CategoryMenu, ACategoryListsItsVisibleFilesInOrder) {
  Magazine magazine;
  magazine.add(Section::Ascii, "Mixed", {"b.png", "A.PNG", "c.txt", ".hidden"});
  magazine.folder().mkdir("MAG/ASCII/Mixed/inner");
  Reader r(magazine);
  r.choose_section(Section::Ascii);
  r.choose_category(0);
  // The dot file and the inner folder are left out, and no line break follows the last name.
  EXPECT_EQ(r.form().Label2->Caption(), "A.PNG\r\nb.png\r\nc.txt");
}

TEST(CategoryMenu, ChoosingACategoryStartsTheListAfresh) {
  Magazine magazine;
  magazine.add_numbered(Section::Ascii, "Long", 12);
  Reader r(magazine);
  TForm1& f = r.form();
  r.choose_section(Section::Ascii);
  r.choose_category(0);
  // The second round starts from a list that was already reset once, so a reset that works only
  // the first time fails here.
  for (int round = 0; round < 2; ++round) {
    r.hold_down_arrow(2 * kArrowPeriodMs);
    r.open_line(1);
    ASSERT_EQ(f.EntryList.ListTop(), 2);
    ASSERT_EQ(f.EntryList.SelectedEntry(), 3);
    // The opened entry hid the menu; the section button brings it back.
    r.choose_section(Section::Ascii);
    r.choose_category(0);
    EXPECT_EQ(f.EntryList.ListTop(), 0) << round;
    EXPECT_EQ(f.EntryList.ListShownTop(), 0) << round;
    // A category choice leaves -1, no entry, and not the 666 from before the first choice.
    EXPECT_EQ(f.EntryList.SelectedEntry(), -1) << round;
    EXPECT_EQ(f.Image24->Top(), kListThumbTopmost) << round;
    EXPECT_EQ(f.Label2->Caption().substr(0, 6), "00.txt") << round;
    EXPECT_TRUE(r.marked_lines().empty()) << round;
  }
}

TEST(CategoryMenu, AnEmptySectionFolderHasAnEmptyMenu) {
  Magazine magazine;
  // The section folder exists but has no categories. The press below lands where a first line
  // would be and must find nothing to choose.
  magazine.folder().mkdir("MAG/ASCII");
  Reader r(magazine);
  r.choose_section(Section::Ascii);
  EXPECT_EQ(r.form().Image23->Width(), 0);
  EXPECT_EQ(r.form().Image23->Height(), 0);
  r.press_menu(0);
  EXPECT_FALSE(r.form().Label2->Visible());
}

}  // namespace
}  // namespace browser_testing
