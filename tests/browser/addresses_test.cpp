#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/address_lookup.h"
#include "platform/files/magazine_opening.h"
#include "tests/browser/browser_fixture.h"

namespace browser_testing {
namespace {

using testing_support::PositionPicture;

// Beside the information page: a tall page among letters, twenty pictures
// (the list scrolls), and names with a space and letters beyond ASCII.
void AddLinkedEntries(const Magazine& magazine) {
  magazine.add_picture(Section::Ascii, "Letters", "intro.png", PositionPicture(640, 300));
  magazine.add_picture(Section::Ascii, "Letters", "poem.png", PositionPicture(640, 2000));
  magazine.add(Section::Ascii, "Letters", {"read me.txt"});
  for (int i = 0; i < 20; ++i) {
    magazine.add_picture(Section::Hires, "Plasma", "p" + std::to_string(10 + i) + ".png",
                         PositionPicture(100 + i, 80));
  }
  magazine.add_picture(Section::Hires, "Grüße", "Tür 1.png", PositionPicture(50, 50));
}

// Somewhere the pointer lights no button, so that frames after different
// ways of getting there compare.
void PointerAway(Reader& r) { r.p().mouse_move(700, 740); }

TEST(Addresses, AnAddressOpensWhatTheSameClicksOpen) {
  struct Case {
    const char* address;
    std::function<void(Reader&)> clicks;
    const char* opened;  // the address the clicks leave
  } cases[] = {
      {"HIRES", [](Reader& r) { r.choose_section(Section::Hires); }, "HIRES"},
      {"hires/plasma",
       [](Reader& r) {
         r.choose_section(Section::Hires);
         r.choose_category(1);
       },
       "HIRES/Plasma"},
      {"HIRES/Plasma/p12.png",
       [](Reader& r) {
         r.choose_section(Section::Hires);
         r.choose_category(1);
         r.open_line(2);
       },
       "HIRES/Plasma/p12.png"},
      // Beyond the list's eight lines: the list is scrolled to show it on
      // top, or near the end as far as it goes.
      {"HIRES/Plasma/p19.png",
       [](Reader& r) {
         r.choose_section(Section::Hires);
         r.choose_category(1);
         r.form().ScrollEntryListBy(9);
         r.open_line(0);
       },
       "HIRES/Plasma/p19.png"},
      {"HIRES/Plasma/p28.png",
       [](Reader& r) {
         r.choose_section(Section::Hires);
         r.choose_category(1);
         r.form().ScrollEntryListBy(12);
         r.open_line(6);
       },
       "HIRES/Plasma/p28.png"},
      {"HIRES/Gr%C3%BC%C3%9Fe/t%C3%BCr%201.PNG",
       [](Reader& r) {
         r.choose_section(Section::Hires);
         r.choose_category(0);
         r.open_line(0);
       },
       "HIRES/Gr%C3%BC%C3%9Fe/T%C3%BCr%201.png"},
      {"ASCII/Letters/poem.png@1200",
       [](Reader& r) {
         r.choose_section(Section::Ascii);
         r.choose_category(0);
         r.open_line(1);
         for (int i = 0; i < 20; ++i) r.p().wheel(-120);
       },
       "ASCII/Letters/poem.png"},
      // A row past the page's end shows its end.
      {"ASCII/Letters/poem.png@99999",
       [](Reader& r) {
         r.choose_section(Section::Ascii);
         r.choose_category(0);
         r.open_line(1);
         r.p().key_down(platform::kVkPageDown);
         for (int i = 0; i < 30; ++i) r.p().wheel(-120);
       },
       "ASCII/Letters/poem.png"},
      {"INFORMATION@60",
       [](Reader& r) {
         r.choose_section(Section::Information);
         r.p().wheel(-120);
       },
       "INFORMATION"},
  };
  Magazine magazine;
  AddLinkedEntries(magazine);
  for (const Case& c : cases) {
    Reader linked(magazine);
    EXPECT_EQ(linked.form().OpenAddress(c.address), "") << c.address;
    PointerAway(linked);
    Reader clicked(magazine);
    c.clicks(clicked);
    clicked.p().key_up(platform::kVkPageDown);
    PointerAway(clicked);
    EXPECT_EQ(clicked.form().OpenedAddress, c.opened) << c.address;
    EXPECT_EQ(linked.form().OpenedAddress, c.opened) << c.address;
    EXPECT_TRUE(linked.p().frame().pixels == clicked.p().frame().pixels) << c.address;
    EXPECT_EQ(linked.form().EntryList.SelectedEntry(), clicked.form().EntryList.SelectedEntry()) << c.address;
    EXPECT_EQ(linked.form().Image21->Top(), clicked.form().Image21->Top()) << c.address;
    EXPECT_EQ(linked.form().Image24->Top(), clicked.form().Image24->Top()) << c.address;
  }
}

TEST(Addresses, WhatTheMagazineDoesNotHoldIsSaidBeforeAndAfterOpening) {
  struct Case {
    const char* address;
    const char* said;  // the same before the reader opens as when it opens it
  } cases[] = {
      {"", ""},
      {"MUSIC", ""},
      {"HIRES/PLASMA/P29.png", ""},
      {"HIRES/Fractals", "This magazine holds no HIRES/Fractals."},
      {"ASCII/Letters/song.png", "This magazine holds no ASCII/Letters/song.png."},
      {"PICTURES/Plasma", "#PICTURES/Plasma names nothing in this magazine."},
  };
  Magazine magazine;
  AddLinkedEntries(magazine);
  std::string error;
  const auto source = platform::OpenMagazine(magazine.path(), error);
  ASSERT_TRUE(source) << error;
  for (const Case& c : cases) {
    EXPECT_EQ(browser::MissingFromMagazine(*source, c.address), c.said) << c.address;
    Reader r(magazine);
    EXPECT_EQ(r.form().OpenAddress(c.address), c.said) << c.address;
  }
  // The clicks up to the missing name are made.
  Reader r(magazine);
  r.form().OpenAddress("HIRES/Plasma/none.png");
  EXPECT_EQ(r.form().CurrentSection, SectionNumber(Section::Hires));
  EXPECT_EQ(r.form().OpenedAddress, "HIRES/Plasma");
  EXPECT_TRUE(r.form().Label2->Visible());
}

TEST(Addresses, EveryOpeningIsNotedAndALinkAddsThePagesRow) {
  Magazine magazine;
  AddLinkedEntries(magazine);
  Reader r(magazine);
  TForm1& f = r.form();
  EXPECT_EQ(f.OpenedAddress, "");
  r.p().wheel(-120);
  EXPECT_EQ(f.LinkAddress(), "INFORMATION@60");  // the information page at the start

  r.choose_section(Section::Ascii);
  r.choose_category(0);
  r.open_line(1);
  EXPECT_EQ(f.LinkAddress(), "ASCII/Letters/poem.png");
  r.p().wheel(-120);
  r.p().wheel(-120);
  EXPECT_EQ(f.OpenedAddress, "ASCII/Letters/poem.png");  // scrolling opens nothing
  EXPECT_EQ(f.LinkAddress(), "ASCII/Letters/poem.png@120");

  r.choose_section(Section::Hires);
  r.choose_category(1);
  r.open_line(7);
  r.p().key_down(kKeyDown);  // the picture viewer steps to the next entry
  EXPECT_EQ(f.OpenedAddress, "HIRES/Plasma/p18.png");
  EXPECT_EQ(f.LinkAddress(), "HIRES/Plasma/p18.png");
  r.choose_section(Section::Information);
  EXPECT_EQ(f.OpenedAddress, "INFORMATION");
}

}  // namespace
}  // namespace browser_testing
