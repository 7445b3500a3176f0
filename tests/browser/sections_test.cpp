/*
 * Switches the running form between its sections and checks what each switch resets and what it
 * leaves alone. Each test makes a Magazine, fills it where folders matter, builds a Reader on it,
 * and drives the form through the Reader while reading the controls directly. A folder section
 * repoints the folder list, closes the viewers and drops the selection; the information section
 * shows its page and keeps the selection. The entry list's scroll position outlives these switches
 * and is reset by choosing a category.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/browser/browser_fixture.h"

namespace browser_testing {
namespace {

TEST(Sections, EachButtonSetsItsSectionNumber) {
  Magazine magazine;
  Reader r(magazine);
  EXPECT_EQ(r.form().CurrentSection, 0);
  // Ascii comes twice, the second time straight after Information, so returning from the
  // information page to a folder section is covered too.
  for (Section s : {Section::Music, Section::Ascii, Section::Hires, Section::Information, Section::Ascii}) {
    r.choose_section(s);
    EXPECT_EQ(r.form().CurrentSection, SectionNumber(s)) << SectionFolder(s);
  }
}

TEST(Sections, AFolderSectionPointsTheSectionListBesideTheProgram) {
  Magazine magazine;
  magazine.add(Section::Ascii, "Letters", {"a.png"});
  magazine.add(Section::Music, "Tunes", {"a.xm"});
  Reader r(magazine);
  // Hires gets no category here, yet the list must still point at its folder.
  for (Section s : {Section::Ascii, Section::Music, Section::Hires}) {
    r.choose_section(s);
    EXPECT_EQ(r.form().DirectoryListBox1->Directory(), magazine.path() + "MAG/" + SectionFolder(s));
    EXPECT_EQ(r.form().DirectoryListBox1->CurrentName(), SectionFolder(s));
  }
}

TEST(Sections, AFolderSectionClosesTheViewersAndShowsOnlyTheMenu) {
  Magazine magazine;
  magazine.add(Section::Hires, "Photos", {"a.png"});
  Reader r(magazine);
  TForm1& f = r.form();
  // As after reading the information page further down.
  f.Image21->SetTop(300);
  // Without this precondition the check that the panel is hidden afterwards would prove nothing.
  ASSERT_TRUE(f.Panel2->Visible());
  r.choose_section(Section::Hires);
  EXPECT_FALSE(f.Panel2->Visible());
  EXPECT_FALSE(f.Image8->Visible());
  EXPECT_FALSE(f.Label2->Visible());
  EXPECT_TRUE(f.Image23->Visible());
  EXPECT_EQ(f.Image21->Top(), kPageThumbTopmost);
  // The same value is expected in the Information test once its selection has been dropped.
  EXPECT_EQ(f.EntryList.SelectedEntry(), 666);
  EXPECT_EQ(f.DirectoryListBox1->Subfolders(), std::vector<std::string>{"Photos"});
}

TEST(Sections, ASwitchHidesTheListButKeepsItsPositionIndicatorAndThumb) {
  Magazine magazine;
  magazine.add_numbered(Section::Music, "Long", 12);
  magazine.add(Section::Ascii, "Short", {"a.txt"});
  Reader r(magazine);
  TForm1& f = r.form();
  r.choose_section(Section::Music);
  r.choose_category(0);
  // Eight of the 12 entries are shown, so four steps scroll the list to its end, with entry 4 on
  // top.
  r.hold_down_arrow(4 * kArrowPeriodMs);
  ASSERT_EQ(f.EntryList.ListTop(), 4);
  const int thumb = f.Image24->Top();
  const std::string text = f.Label2->Caption();
  ASSERT_TRUE(f.Image20->Visible());

  for (Section s : {Section::Ascii, Section::Information, Section::Hires}) {
    r.choose_section(s);
    EXPECT_FALSE(f.Label2->Visible()) << SectionFolder(s);
    EXPECT_TRUE(f.Image20->Visible()) << SectionFolder(s);
    EXPECT_EQ(f.EntryList.ListTop(), 4) << SectionFolder(s);
    EXPECT_EQ(f.EntryList.ListShownTop(), 4) << SectionFolder(s);
    EXPECT_EQ(f.Label2->Caption(), text) << SectionFolder(s);
    EXPECT_EQ(f.Image24->Top(), thumb) << SectionFolder(s);
    // The file list still holds the 12 entries of Long, although the section has changed.
    EXPECT_EQ(f.FileListBox1->Count(), 12) << SectionFolder(s);
  }
  // Only a category choice starts the list afresh.
  r.choose_section(Section::Ascii);
  r.choose_category(0);
  EXPECT_EQ(f.EntryList.ListTop(), 0);
  EXPECT_EQ(f.Image24->Top(), kListThumbTopmost);
  EXPECT_FALSE(f.Image20->Visible());
}

TEST(Sections, InformationKeepsTheSelectionUntilTheNextFolderSection) {
  Magazine magazine;
  magazine.add_picture(Section::Hires, "Photos", "a.png", testing_support::PositionPicture(320, 200));
  magazine.add_picture(Section::Hires, "Photos", "b.png", testing_support::PositionPicture(320, 200));
  Reader r(magazine);
  TForm1& f = r.form();
  r.choose_section(Section::Hires);
  r.choose_category(0);
  // The second picture is opened so that the kept selection, 1, differs from a first entry's 0.
  r.open_line(1);
  ASSERT_EQ(f.EntryList.SelectedEntry(), 1);
  ASSERT_TRUE(f.Image8->Visible());

  r.choose_section(Section::Information);
  EXPECT_EQ(f.CurrentSection, 4);
  EXPECT_EQ(f.EntryList.SelectedEntry(), 1);
  EXPECT_FALSE(f.Image23->Visible());
  EXPECT_FALSE(f.Label2->Visible());
  EXPECT_FALSE(f.Image8->Visible());
  EXPECT_TRUE(f.Panel2->Visible());
  EXPECT_EQ(f.Image21->Top(), kPageThumbTopmost);
  // The information page is shown from its top.
  const layout::ControlRow& viewport = layout::Control("Panel2");
  EXPECT_EQ(r.p().pixel(viewport.left, viewport.top), testing_support::PositionColor(0, 0));

  r.choose_section(Section::Music);
  EXPECT_EQ(f.EntryList.SelectedEntry(), 666);
}

TEST(Sections, AMissingSectionFolderShowsAnEmptyMenuAndReportsNothing) {
  Magazine magazine;
  magazine.add_picture(Section::Hires, "Photos", "a.png", testing_support::PositionPicture(320, 200));
  Reader r(magazine);
  TForm1& f = r.form();
  r.choose_section(Section::Hires);
  r.choose_category(0);
  r.open_line(0);
  ASSERT_TRUE(f.Image8->Visible());
  // The folder vanishes while one of its pictures is open, so the next press of the same button
  // has to cope with a folder that was there before.
  std::filesystem::remove_all(magazine.path() + "MAG/HIRES");

  r.choose_section(Section::Hires);
  EXPECT_EQ(f.CurrentSection, 3);
  EXPECT_FALSE(f.Image8->Visible());
  EXPECT_FALSE(f.Panel2->Visible());
  EXPECT_EQ(f.Image23->Width(), 0);
  EXPECT_EQ(f.Image23->Height(), 0);
  EXPECT_TRUE(r.p().messages().empty());
}

}  // namespace
}  // namespace browser_testing
