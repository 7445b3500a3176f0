// The magazine checker on small magazines, each with one problem: the report
// line it must give, and nothing else wrong where nothing else is.
#include "tools/check/magazine_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/tiny_module.h"
#include "tools/check/magazine_pack.h"
#include "tools/check/report_output.h"

namespace {

using testing_support::PositionPicture;
using testing_support::TempFolder;
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::vector<std::byte>& bytes) {
  std::vector<uint8_t> out(bytes.size());
  for (std::size_t k = 0; k < bytes.size(); ++k) out[k] = static_cast<uint8_t>(bytes[k]);
  return out;
}

// A magazine a reader meets no problem in: an information page, one page,
// one picture and one module.
void WriteCleanMagazine(const TempFolder& folder) {
  // The sizes avoid the checker's warnings: both pages are exactly 640 wide, with no limit on
  // their height, and the 320 x 200 picture fits the 640 x 473 viewer. Tests that count problem
  // lines depend on this.
  folder.write_png("quorvel.png", PositionPicture(640, 500));
  folder.write_png("MAG/ASCII/ART/page.png", PositionPicture(640, 900));
  folder.write_png("MAG/HIRES/PICS/photo.png", PositionPicture(320, 200));
  folder.write("MAG/MUSIC/CHIP/tune.mod", Bytes(quorvel_test::TinyModule::Build()));
}

// Cuts the text at each newline and keeps empty lines. Text after the last newline is dropped:
// "a\n\nb" gives "a" and an empty line, but not "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Reads the problems from the printed text and not from report.problems, so the tests also cover
// the wording and the severity prefix.
std::vector<std::string> ProblemLines(const check::MagazineReport& report) {
  std::vector<std::string> problems;
  for (const std::string& line : Lines(check::ReportText(report))) {
    if (line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0) problems.push_back(line);
  }
  return problems;
}

TEST(MagazineCheck, ACleanMagazineShowsAsTheReaderShowsItWithoutProblems) {
  TempFolder folder;
  WriteCleanMagazine(folder);
  const check::MagazineReport report = check::CheckMagazine(folder.path());
  EXPECT_TRUE(ProblemLines(report).empty()) << check::ReportText(report);
  EXPECT_FALSE(report.HasErrors());
  EXPECT_EQ(report.information_page.width, 640);
  // ASSERT, not EXPECT, because later lines index into the vector: a wrong size ends the test here
  // instead of reading past the end. Section 0 is ASCII, as the sections follow kSectionNames.
  ASSERT_EQ(report.sections.size(), 3u);
  EXPECT_EQ(report.sections[0].name, "ASCII");
  ASSERT_EQ(report.sections[0].categories.size(), 1u);
  EXPECT_EQ(report.sections[0].categories[0].entries, std::vector<std::string>{"page.png"});
  ASSERT_EQ(report.playlist.size(), 1u);
  EXPECT_TRUE(report.playlist[0].loads);
  EXPECT_EQ(report.playlist[0].title, quorvel_test::TinyModule::kTitle);
  EXPECT_EQ(report.playlist[0].play_time_ms, 1280u);
}

// Each case spoils a clean magazine in one way and expects exactly one problem line, so a check
// that reports the same thing twice fails as surely as one that misses it.
TEST(MagazineCheck, EachProblemGivesItsLine) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> spoil;
    const char* line;  // the start of the one problem line expected
  } cases[] = {
      {"an ASCII entry that is not a page", [](auto& f) { f.write("MAG/ASCII/ART/notes.txt", "text"); },
       "error: MAG/ASCII/ART/notes.txt: Not a page: an ASCII entry's name must end in \"png\""},
      {"a page that does not decode", [](auto& f) { f.write("MAG/ASCII/ART/broken.png", "not a png"); },
       "error: MAG/ASCII/ART/broken.png: "},
      {"a picture no decoder takes", [](auto& f) { f.write("MAG/HIRES/PICS/photo.tga", "tga"); },
       "error: MAG/HIRES/PICS/photo.tga: Unknown picture file extension (.tga)"},
      {"a module that does not load", [](auto& f) { f.write("MAG/MUSIC/CHIP/bad.mod", "no module here"); },
       "error: MAG/MUSIC/CHIP/bad.mod: Not a module: the jukebox passes over it"},
      {"no information page", [](auto& f) { std::filesystem::remove(f.path() + "/quorvel.png"); },
       "error: quorvel.png: Cannot open file"},
      {"no section folder", [](auto& f) { std::filesystem::remove_all(f.path() + "/MAG/HIRES"); },
       "error: MAG/HIRES/: The section folder is missing"},
      {"an empty category", [](auto& f) { f.mkdir("MAG/ASCII/EMPTY"); },
       "error: MAG/ASCII/EMPTY: An empty category"},
      {"a category name the menu cannot draw", [](auto& f) { f.write_png("MAG/HIRES/PICS2/a.png", PositionPicture(8, 8)); },
       "warning: MAG/HIRES/PICS2: The menu draws only the letters A to Z"},
      {"an entry name wider than the list",
       [](auto& f) { f.write_png("MAG/ASCII/ART/WWWWWWWWWWWWWWWWWWWW.png", PositionPicture(640, 10)); },
       "warning: MAG/ASCII/ART/WWWWWWWWWWWWWWWWWWWW.png: The name is "},
      {"a name with &", [](auto& f) { f.write_png("MAG/ASCII/ART/r&b.png", PositionPicture(640, 10)); },
       "warning: MAG/ASCII/ART/r&b.png: The name holds \"&\""},
      {"a page of another width", [](auto& f) { f.write_png("MAG/ASCII/ART/wide.png", PositionPicture(700, 10)); },
       "warning: MAG/ASCII/ART/wide.png: The page is 700 pixels wide"},
      {"a picture larger than the viewer", [](auto& f) { f.write_png("MAG/HIRES/PICS/big.png", PositionPicture(800, 600)); },
       "warning: MAG/HIRES/PICS/big.png: 800 x 600 is larger than the viewer (640 x 473)"},
      {"a hidden file", [](auto& f) { f.write_png("MAG/ASCII/ART/.draft.png", PositionPicture(640, 10)); },
       "warning: MAG/ASCII/ART/.draft.png: Hidden"},
      {"a file directly inside a section", [](auto& f) { f.write_png("MAG/ASCII/loose.png", PositionPicture(640, 10)); },
       "warning: MAG/ASCII/loose.png: A file directly inside a section folder"},
      {"a folder inside a category", [](auto& f) { f.write_png("MAG/ASCII/ART/OLD/x.png", PositionPicture(640, 10)); },
       "warning: MAG/ASCII/ART/OLD: A folder inside a category"},
      {"two categories that differ in letter case",
       [](auto& f) { f.write_png("MAG/HIRES/pics/photo.png", PositionPicture(320, 200)); },
       "only in letter case: the reader lists one of them"},
  };
  for (const Case& c : cases) {
    // A new folder for each turn keeps one case's files out of the next; otherwise the problem
    // lines would add up from case to case.
    TempFolder folder;
    WriteCleanMagazine(folder);
    c.spoil(folder);
    const check::MagazineReport report = check::CheckMagazine(folder.path());
    const std::vector<std::string> problems = ProblemLines(report);
    ASSERT_EQ(problems.size(), 1u) << c.what << ":\n" << check::ReportText(report);
    // Searched for anywhere in the line, since the letter case entry gives only a middle part:
    // which of PICS and pics is listed, and so which path opens the line, is left open.
    EXPECT_NE(problems[0].find(c.line), std::string::npos) << c.what << ": " << problems[0];
    // HasErrors must be true exactly when the expected text starts with "error". The letter case
    // entry starts with "only", so it expects no errors, as its line is a warning.
    EXPECT_EQ(report.HasErrors(), std::string(c.line).rfind("error", 0) == 0) << c.what;
  }
}

TEST(MagazineCheck, CategoriesFromTheNineteenthOnCannotBeChosen) {
  TempFolder folder;
  WriteCleanMagazine(folder);
  // With PICS gone the section holds just the twenty folders CA to CT. Left in, it would make a
  // twenty-first category and a third warning.
  std::filesystem::remove_all(folder.path() + "/MAG/HIRES/PICS");
  for (char c = 'A'; c <= 'T'; ++c) folder.write_png(std::string("MAG/HIRES/C") + c + "/a.png", PositionPicture(8, 8));
  const check::MagazineReport report = check::CheckMagazine(folder.path());
  const std::vector<std::string> problems = ProblemLines(report);
  ASSERT_EQ(problems.size(), 2u) << check::ReportText(report);
  // Counted from 0, CR is 17, CS is 18 and CT is 19, so the warnings are for rows 18 and 19. A
  // result of 0 from rfind means the line begins with the text.
  EXPECT_EQ(problems[0].rfind("warning: MAG/HIRES/CS: Lies below the window's edge", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("warning: MAG/HIRES/CT: Lies below the window's edge", 0), 0u) << problems[1];
  // CR, the eighteenth, can still be chosen. Together with the warning for CS this pins the edge
  // from both sides. Section 2 is HIRES.
  EXPECT_TRUE(report.sections[2].categories[17].choosable);
}

// Links: the check meets them where the reader does, as it does (through a
// category that leads out of the magazine too), and ends however they loop;
// packing follows none of them and names each.
TEST(MagazineCheck, LinksAreCheckedAsTheReaderMeetsThemAndNamedForPacking) {
  // A second clean magazine as the target of links that lead out. It is declared before the loop
  // so that its files outlast every folder that links to them.
  TempFolder outside;
  WriteCleanMagazine(outside);
  const std::string elsewhere = outside.path();
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> link;
    std::vector<std::string> hires;     // the HIRES menu
    std::vector<std::string> problems;  // of the check, in name order
    std::vector<std::string> links;     // left out of the archive
  } cases[] = {
      {"links to the category, in a loop, to a file and a folder outside",
       [&](auto& f) {
         // Both links lead back to PICS itself, so a walk that followed them would meet a and b
         // again at each level. The check names each once and does not go in.
         fs::create_directory_symlink(".", f.path() + "MAG/HIRES/PICS/a");
         fs::create_directory_symlink(".", f.path() + "MAG/HIRES/PICS/b");
         // x and y lead only to each other, so neither resolves to a file or folder; the check
         // still reports them as files directly inside the section.
         fs::create_symlink("y", f.path() + "MAG/HIRES/x");
         fs::create_symlink("x", f.path() + "MAG/HIRES/y");
         // The picture behind the link decodes and fits the viewer, so the check has nothing to
         // say about it; only the packing list names it.
         fs::create_symlink(elsewhere + "MAG/HIRES/PICS/photo.png", f.path() + "MAG/HIRES/PICS/borrowed.png");
         fs::create_directory_symlink(elsewhere + "MAG/HIRES/PICS", f.path() + "MAG/HIRES/OUTSIDE");
       },
       {"OUTSIDE", "PICS"},
       {"warning: MAG/HIRES/PICS/a: A folder inside a category",
        "warning: MAG/HIRES/PICS/b: A folder inside a category",
        "warning: MAG/HIRES/x: A file directly inside a section folder",
        "warning: MAG/HIRES/y: A file directly inside a section folder"},
       {"MAG/HIRES/OUTSIDE", "MAG/HIRES/PICS/a", "MAG/HIRES/PICS/b", "MAG/HIRES/PICS/borrowed.png", "MAG/HIRES/x",
        "MAG/HIRES/y"}},
      {"the information page and MAG themselves",
       [&](auto& f) {
         // Replaces both with links to the same things in the other magazine. The check finds no
         // problem, while packing names the page, then MAG, and does not look inside MAG.
         fs::remove(f.path() + "quorvel.png");
         fs::remove_all(f.path() + "MAG");
         fs::create_symlink(elsewhere + "quorvel.png", f.path() + "quorvel.png");
         fs::create_directory_symlink(elsewhere + "MAG", f.path() + "MAG");
       },
       {"PICS"},
       {},
       {"quorvel.png", "MAG"}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteCleanMagazine(folder);
    c.link(folder);
    const check::MagazineReport report = check::CheckMagazine(folder.path());
    std::vector<std::string> hires;
    for (const check::Category& category : report.sections[2].categories) hires.push_back(category.name);
    EXPECT_EQ(hires, c.hires) << c.what;
    std::vector<std::string> problems = ProblemLines(report);
    // The check meets x and y before it enters PICS, so the lines are sorted to match the expected
    // name order.
    std::sort(problems.begin(), problems.end());
    ASSERT_EQ(problems.size(), c.problems.size()) << c.what << ":\n" << check::ReportText(report);
    for (std::size_t k = 0; k < problems.size(); ++k) {
      EXPECT_EQ(problems[k].rfind(c.problems[k], 0), 0u) << c.what << ": " << problems[k];
    }
    std::vector<std::string> links;
    // Not sorted: the expected order is the packing walk's own, the information page first and
    // then the tree by name.
    for (const check::Problem& link : check::LinksLeftOut(folder.path())) {
      EXPECT_EQ(link.severity, check::Severity::Warning);
      links.push_back(link.path);
    }
    EXPECT_EQ(links, c.links) << c.what;
  }
}

}  // namespace
