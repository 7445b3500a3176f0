/*
 * Checks the entry list of a chosen category: the lines it shows, the entry a press opens, and the
 * red mark on the selected line. The state under test is the top entry, the selected entry and the
 * top last shown; a line on screen is an entry's index minus the top. Tests reach it by choosing a
 * section, then a category, then scrolling or pressing, in that order. The mark is judged from
 * composed pixels, and the last tests cover what opening does in different sections and how names
 * are decoded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/browser/browser_fixture.h"

namespace browser_testing {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  // Breaks go only between lines, so n lines have n - 1 of them and an empty list gives an empty
  // text, just as the label's caption does.
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

TEST(EntryList, ShowsUpToEightLinesAndTheIndicatorAboveEight) {
  struct Case {
    int count;
    int lines;
    // Eight entries fit exactly, so the indicator appears from nine on. The cases 8 and 9 hold
    // that boundary.
    bool indicator;
  } cases[] = {{0, 0, false}, {1, 1, false}, {5, 5, false}, {8, 8, false}, {9, 8, true}, {12, 8, true}};
  for (const Case& c : cases) {
    Magazine magazine;
    magazine.add_numbered(Section::Ascii, "Pages", c.count);
    Reader r(magazine);
    r.choose_section(Section::Ascii);
    r.choose_category(0);
    TForm1& f = r.form();
    std::vector<std::string> lines;
    // The first c.lines items are enough because a newly chosen category starts at top 0.
    for (int i = 0; i < c.lines; ++i) lines.push_back(f.FileListBox1->Items()[i]);
    EXPECT_EQ(f.Label2->Caption(), Joined(lines)) << c.count;
    EXPECT_TRUE(f.Label2->Visible()) << c.count;
    EXPECT_EQ(f.Image20->Visible(), c.indicator) << c.count;
    // The height of an empty list is deliberately left open here.
    if (c.lines > 0) {
      EXPECT_EQ(f.Label2->Height(), c.lines * kLinePitch) << c.count;
    }
    EXPECT_EQ(f.EntryList.ListShownTop(), 0) << c.count;
  }
}

TEST(EntryList, FiveEntriesAreJoinedByFourLineBreaks) {
  Magazine magazine;
  magazine.add(Section::Music, "Tunes", {"a.xm", "b.xm", "c.xm", "d.xm", "e.xm"});
  Reader r(magazine);
  r.choose_section(Section::Music);
  r.choose_category(0);
  EXPECT_EQ(r.form().Label2->Caption(), "a.xm\r\nb.xm\r\nc.xm\r\nd.xm\r\ne.xm");
  EXPECT_FALSE(r.form().Image20->Visible());
}

TEST(EntryList, ARebuildForTheSameTopChangesNothing) {
  Magazine magazine;
  magazine.add_numbered(Section::Ascii, "Pages", 3);
  Reader r(magazine);
  r.choose_section(Section::Ascii);
  r.choose_category(0);
  TForm1& f = r.form();
  // Hiding the label and changing its caption by hand leaves traces that a rebuild would wipe out.
  // The shown top already equals the top, so the refresh must return without touching either.
  f.Label2->Hide();
  f.Label2->SetCaption("changed");
  f.RefreshEntryList();
  EXPECT_FALSE(f.Label2->Visible());
  EXPECT_EQ(f.Label2->Caption(), "changed");
}

TEST(EntryList, ALongNameIsCutAtTheLabelsWidth) {
  Magazine magazine;
  const std::string name = "abcdefghijklmnopqrstuvwxyz.png";
  magazine.add(Section::Ascii, "Pages", {name, "a.txt"});
  Reader r(magazine);
  r.choose_section(Section::Ascii);
  r.choose_category(0);
  EXPECT_EQ(r.form().Label2->Width(), 115);
  // The text is wider than the label, which stays at 115, so the name is clipped and does not
  // stretch the list.
  EXPECT_GT(r.form().Label2->TextWidth(), 115);
}

TEST(EntryList, APressOpensTheLineUnderThePointer) {
  struct Case {
    int y;
    int entry;
  } cases[] = {{0, 0}, {12, 0}, {13, 1}, {25, 1}, {26, 2}, {38, 2}};
  Magazine magazine;
  magazine.add(Section::Ascii, "Notes", {"a.txt", "b.txt", "c.txt", "d.txt"});
  for (const Case& c : cases) {
    Reader r(magazine);
    r.choose_section(Section::Ascii);
    r.choose_category(0);
    r.press_list(c.y);
    EXPECT_EQ(r.form().EntryList.SelectedEntry(), c.entry) << c.y;
    // The top is 0 here, so the marked line and the entry have the same number.
    EXPECT_EQ(r.marked_lines(), std::vector<int>{c.entry}) << c.y;
  }
}

TEST(EntryList, APressOnTheSecondLineOpensTheEntryAfterTheTop) {
  Magazine magazine;
  magazine.add_numbered(Section::Ascii, "Pages", 12);
  Reader r(magazine);
  r.choose_section(Section::Ascii);
  r.choose_category(0);
  r.hold_down_arrow(3 * kArrowPeriodMs);
  ASSERT_EQ(r.form().EntryList.ListTop(), 3);
  r.open_line(1);
  EXPECT_EQ(r.form().EntryList.SelectedEntry(), 4);
  EXPECT_EQ(r.marked_lines(), std::vector<int>{1});
}

// Exactly the pixels of the list's text colour in the selected line's 13 rows
// turn pure red; everything else stays as it was.
TEST(EntryList, TheMarkTurnsExactlyTheTextPixelsOfTheLineRed) {
  Magazine magazine;
  magazine.add(Section::Ascii, "Notes", {"alpha.txt", "bravo.txt", "charlie.txt", "delta.txt"});
  // First, middle and last line, each in a new Reader so that only one line is ever marked.
  for (int line : {0, 2, 3}) {
    Reader r(magazine);
    r.choose_section(Section::Ascii);
    r.choose_category(0);
    const platform::Bitmap before = r.list_pixels();
    r.open_line(line);
    const platform::Bitmap after = r.list_pixels();
    // The loops below index both bitmaps by the size of the first, so a different width must end
    // the test here.
    ASSERT_EQ(after.width, before.width);
    int turned = 0;
    for (int y = 0; y < before.height; ++y) {
      for (int x = 0; x < before.width; ++x) {
        const bool in_line = y / kLinePitch == line;
        // Only pixels in exactly the list colour turn. Any other shade in the line must keep its
        // value, so this compares for equality and not for closeness.
        const uint32_t expected = in_line && before.pixel(x, y) == kListText ? kMark : before.pixel(x, y);
        EXPECT_EQ(after.pixel(x, y), expected) << line << ": " << x << "," << y;
        turned += expected == kMark;
      }
    }
    // Without this the test would pass on a line where no text was drawn at all.
    EXPECT_GT(turned, 20) << line;
  }
}

TEST(EntryList, OpeningAnotherEntryMovesTheMark) {
  Magazine magazine;
  magazine.add(Section::Ascii, "Notes", {"a.txt", "b.txt", "c.txt"});
  Reader r(magazine);
  r.choose_section(Section::Ascii);
  r.choose_category(0);
  // Taken before the first press, this is the only unmarked copy; later frames already have a red
  // line.
  const platform::Bitmap unmarked = r.list_pixels();
  r.open_line(0);
  r.open_line(2);
  EXPECT_EQ(r.marked_lines(), std::vector<int>{2});
  // The first line is back in its normal colour.
  const platform::Bitmap now = r.list_pixels();
  for (int y = 0; y < kLinePitch; ++y) {
    for (int x = 0; x < now.width; ++x) ASSERT_EQ(now.pixel(x, y), unmarked.pixel(x, y)) << x << "," << y;
  }
}

TEST(EntryList, TheMarkLeavesWithItsEntryAndComesBack) {
  Magazine magazine;
  magazine.add_numbered(Section::Ascii, "Pages", 12);
  Reader r(magazine);
  r.choose_section(Section::Ascii);
  r.choose_category(0);
  r.open_line(2);
  ASSERT_EQ(r.marked_lines(), std::vector<int>{2});
  struct Step {
    bool down;
    int ticks;
    int top;
    std::vector<int> marked;
  } steps[] = {{true, 1, 1, {1}}, {true, 2, 3, {}}, {false, 1, 2, {0}}, {false, 2, 0, {2}}};
  // Entry 2 stays selected throughout, and its line is 2 minus the top: 1 at top 1, outside the
  // list at top 3, 0 at top 2, and 2 again at top 0. Each step goes on from the top the one before
  // it left.
  for (const Step& s : steps) {
    if (s.down) r.hold_down_arrow(s.ticks * kArrowPeriodMs);
    else r.hold_up_arrow(s.ticks * kArrowPeriodMs);
    EXPECT_EQ(r.form().EntryList.ListTop(), s.top);
    EXPECT_EQ(r.marked_lines(), s.marked) << "top " << s.top;
  }
}

TEST(EntryList, EachSectionOpensItsOwnKindOfEntry) {
  Magazine magazine;
  magazine.add_picture(Section::Ascii, "Pages", "intro.PNG", testing_support::PositionPicture(640, 700));
  magazine.add(Section::Ascii, "Pages", {"readme.txt"});
  Reader r(magazine);
  TForm1& f = r.form();
  r.choose_section(Section::Ascii);
  r.choose_category(0);
  ASSERT_EQ(f.Label2->Caption(), "intro.PNG\r\nreadme.txt");

  // The thumb is moved off its topmost place by hand, so that finding it there afterwards proves
  // that opening a page resets it.
  f.Image21->SetTop(250);
  r.open_line(0);
  EXPECT_FALSE(f.Image23->Visible());
  EXPECT_TRUE(f.Panel2->Visible());
  EXPECT_EQ(f.Image21->Top(), kPageThumbTopmost);
  // The page image takes the height of the opened picture, 700. The same number after the next
  // press shows that the page was kept.
  EXPECT_EQ(f.Image19->Height(), 700);
  EXPECT_EQ(r.marked_lines(), std::vector<int>{0});

  // Not a page: selected and marked, but the viewer keeps the page.
  f.Image21->SetTop(250);
  r.open_line(1);
  EXPECT_EQ(f.EntryList.SelectedEntry(), 1);
  EXPECT_EQ(r.marked_lines(), std::vector<int>{1});
  EXPECT_TRUE(f.Panel2->Visible());
  EXPECT_EQ(f.Image19->Height(), 700);
  // The thumb stays where it was put, so an entry that is no page does not reset the scroll
  // position.
  EXPECT_EQ(f.Image21->Top(), 250);
  EXPECT_TRUE(r.errors().empty());
}

TEST(EntryList, TheLastThreeCharactersDecideWhatIsAPage) {
  struct Case {
    const char* name;
    // The last three characters are compared without regard to case and without needing a dot, so
    // "png" and "logo.xpng" count as pages. A name shorter than three, such as "ng", does not.
    bool page;
  } cases[] = {{"a.png", true}, {"B.PnG", true}, {"png", true}, {"logo.xpng", true},
               {"a.png.txt", false}, {"ng", false}, {"a.pn", false}};
  for (const Case& c : cases) {
    Magazine magazine;
    // The file holds just one byte of text, so each page name leads to exactly one error box,
    // which tells an attempt to open from none.
    magazine.add(Section::Ascii, "Pages", {c.name});
    Reader r(magazine);
    r.choose_section(Section::Ascii);
    r.choose_category(0);
    r.form().Image21->SetTop(250);
    r.open_line(0);
    // A page name makes ShowPage try the file after moving the thumb to its
    // top; not a real picture, it fails, and the selection stays as the
    // category choice left it.
    EXPECT_EQ(r.form().Image21->Top(), c.page ? kPageThumbTopmost : 250) << c.name;
    EXPECT_EQ(r.errors().size(), c.page ? 1u : 0u) << c.name;
    // A page that fails to load leaves -1 from the category choice. A name that is no page is
    // selected as entry 0 without being opened.
    EXPECT_EQ(r.form().EntryList.SelectedEntry(), c.page ? -1 : 0) << c.name;
  }
}

TEST(EntryList, InMusicThePressPlaysTheEntryAndTheMenuStays) {
  Magazine magazine;
  magazine.add(Section::Music, "Tunes", {"a.xm", "b.xm"});
  Reader r(magazine);
  TForm1& f = r.form();
  r.choose_section(Section::Music);
  r.choose_category(0);
  r.open_line(1);
  EXPECT_TRUE(f.Image23->Visible());
  EXPECT_EQ(f.EntryList.SelectedEntry(), 1);
  EXPECT_EQ(r.marked_lines(), std::vector<int>{1});
  // Both bounds must hold before the index is used below.
  ASSERT_GE(f.PlaylistIndex, 0);
  ASSERT_LT(f.PlaylistIndex, f.PlaylistCount);
  // The full path is compared, because the playlist's index need not equal the entry's index in
  // this list.
  EXPECT_EQ(f.Playlist[f.PlaylistIndex].FilePath, magazine.file(Section::Music, "Tunes", "b.xm"));
}

TEST(EntryList, APressOnAnEmptyCategoryDoesNothing) {
  Magazine magazine;
  magazine.add(Section::Hires, "Empty", {});
  Reader r(magazine);
  r.choose_section(Section::Hires);
  r.choose_category(0);
  TForm1& f = r.form();
  EXPECT_TRUE(f.Label2->Visible());
  EXPECT_EQ(f.Label2->Caption(), "");
  r.press_list(0);
  EXPECT_TRUE(f.Image23->Visible());
  // The selection of -1 and the menu still showing mean that no entry was opened, though the empty
  // label is visible and takes the press.
  EXPECT_EQ(f.EntryList.SelectedEntry(), -1);
}

// Names are UTF-8 where valid; each other byte is its character of code
// page 1256, so a stray 0xE9 draws as é and 0xC7 as the Arabic alef.
TEST(EntryList, NamesAreDrawnAsUtf8OrCodePage1256) {
  struct Case {
    const char* what;
    std::string name;
    std::string same_as;       // drawn exactly like this UTF-8 name
    // A name the same bytes would give under a wrong decoding. In the first case it is C3 and A9
    // each read as a character of its own.
    std::string different_to;  // and not like this one
  } cases[] = {
      {"UTF-8 stays UTF-8", "caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\x83\xC2\xA9"},
      {"a stray Latin byte", "caf\xE9", "caf\xC3\xA9", "cafe"},
      {"a stray Arabic byte", "\xC7" "b", "\xD8\xA7" "b", "\xC3\x87" "b"},
  };
  for (const Case& c : cases) {
    // The three names go into folders a, b and c, so category k gives drawn[k], all drawn by one
    // Reader at the same place in the same font.
    Magazine magazine;
    magazine.add(Section::Ascii, "a", {c.name});
    magazine.add(Section::Ascii, "b", {c.same_as});
    magazine.add(Section::Ascii, "c", {c.different_to});
    Reader r(magazine);
    r.choose_section(Section::Ascii);
    std::vector<platform::Bitmap> drawn;
    for (int k = 0; k < 3; ++k) {
      r.choose_category(k);
      // Each folder must list its one file, or two empty lists would compare as equal drawings.
      ASSERT_EQ(r.form().FileListBox1->Count(), 1) << c.what;
      drawn.push_back(r.list_pixels());
    }
    EXPECT_EQ(r.form().Label2->Font().charset, ui::Charset::Arabic);
    EXPECT_TRUE(drawn[0].width == drawn[1].width && drawn[0].pixels == drawn[1].pixels) << c.what;
    // Shows that the comparison can tell names apart; the equality above would mean little if all
    // three drawings came out alike.
    EXPECT_FALSE(drawn[0].width == drawn[2].width && drawn[0].pixels == drawn[2].pixels) << c.what;
  }
}

}  // namespace
}  // namespace browser_testing
