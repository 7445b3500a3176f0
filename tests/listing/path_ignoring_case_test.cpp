/*
 * Checks how PathIgnoringCase matches a fixed relative path to the spelling found on disk. Each
 * case lays out its entries in a fresh TempFolder, asks for one path and compares the whole
 * result, base folder included. Several cases hold names that differ only in case, so they need a
 * file system that tells them apart.
 */
#include "listing/path_ignoring_case.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/folder_source.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

// What lies in the program folder: a name ending in "/" is a folder, any
// other a file; "link -> target" a symbolic link.
void Lay(const TempFolder& folder, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    const size_t arrow = entry.find(" -> ");
    if (arrow != std::string::npos) {
      // The arrow text is four characters long, so in "Mag -> real/" the target starts at 3 + 4 =
      // 7. A relative target resolves from the link's own folder and need not exist yet.
      std::filesystem::create_symlink(entry.substr(arrow + 4), folder.path() + entry.substr(0, arrow));
    } else if (entry.back() == '/') {
      folder.mkdir(entry);
    } else {
      folder.write(entry, "x");
    }
  }
}

TEST(PathIgnoringCase, FindsTheFixedNamesAsWindowsWould) {
  // The path is matched one component at a time. With only Mag/Ascii/ on disk, MAG/HIRES/ becomes
  // Mag/HIRES/: the first part takes the spelling found, the second keeps the one asked for.
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    const char* asked;
    const char* found;
  } cases[] = {
      {"exact names", {"MAG/ASCII/"}, "MAG/ASCII/", "MAG/ASCII/"},
      {"a magazine zipped on Windows", {"Mag/Ascii/"}, "MAG/ASCII/", "Mag/Ascii/"},
      {"the information page", {"Quorvel.PNG"}, "quorvel.png", "Quorvel.PNG"},
      {"the exact name wins", {"Mag/Music/", "MAG/MUSIC/"}, "MAG/MUSIC/", "MAG/MUSIC/"},
      {"an exact folder wins though only another spelling holds the section", {"MAG/", "mag/hires/"},
       "MAG/HIRES/", "MAG/HIRES/"},
      {"an exact link that leads nowhere wins", {"MAG -> nowhere", "Mag/Ascii/"}, "MAG/ASCII/", "MAG/ASCII/"},
      {"of several spellings the first in byte order", {"mag/", "mAG/", "Mag/"}, "MAG/", "Mag/"},
      {"a folder where one is needed", {"Mag", "mag/Music/"}, "MAG/MUSIC/", "mag/Music/"},
      {"a file where one is needed", {"QUORVEL.PNG/", "quorvel.PNG"}, "quorvel.png", "quorvel.PNG"},
      {"a link to a folder is a folder", {"Mag -> real/", "real/Hires/"}, "MAG/HIRES/", "Mag/Hires/"},
      {"only letter case counts", {"MAGS/ASCII/", "MA G/", "MAG_/"}, "MAG/ASCII/", "MAG/ASCII/"},
      {"a missing section keeps its name", {"Mag/Ascii/"}, "MAG/HIRES/", "Mag/HIRES/"},
      {"nothing at all", {}, "MAG/MUSIC/", "MAG/MUSIC/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    Lay(folder, c.entries);
    EXPECT_EQ(listing::PathIgnoringCase(platform::DiskFiles(), folder.path(), c.asked), folder.path() + c.found);
  }
}

}  // namespace
