/*
 * Checks DirectoryListBox against folders on disk: the tests build trees in a TempFolder, or use
 * the root, point a list at a path with SetDirectory and read back what it holds. Items run from
 * the root through the path's components to the folder itself, which ItemIndex marks, and its
 * subfolders come after. The last test relies on what a list keeps between two SetDirectory calls,
 * so the order of changing the disk and pointing the list matters there.
 */
#include "listing/directory_list_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "listing/name_order.h"
#include "tests/support/temp_folder.h"

namespace {

using listing::DirectoryListBox;
using testing_support::TempFolder;
using Names = std::vector<std::string>;

// The folder's own path components after the root, as the list shows them.
Names ComponentsOf(const std::string& path) {
  Names out;
  // Starts past the leading separator, so "/tmp/x" gives "tmp" and "x". The root is not among the
  // results, and callers add it themselves.
  std::size_t start = 1;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

TEST(DirectoryListBox, ListsSubfoldersInCaseInsensitiveOrder) {
  struct Case {
    const char* what;
    Names made;
    Names listed;
  } cases[] = {
      {"letter case does not count", {"beta", "Alpha", "gamma-2"}, {"Alpha", "beta", "gamma-2"}},
      {"hidden folders are left out", {".hidden", "Chip", ".git"}, {"Chip"}},
      {"no subfolders", {}, {}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    for (const std::string& name : c.made) folder.mkdir("music/" + name);
    // In the case with no subfolders nothing else creates music, so this write also has to make
    // the folder. The list then reads a folder that exists but holds only a file.
    folder.write("music/a-file.mod", "files are not subfolders");
    DirectoryListBox list;
    list.SetDirectory(folder.path() + "music");
    EXPECT_EQ(list.Subfolders(), c.listed) << c.what;
  }
}

TEST(DirectoryListBox, ListsOnlyOneOfTwoNamesThatDifferOnlyInCase) {
  TempFolder folder;
  folder.mkdir("music/Chip");
  folder.mkdir("music/chip");
  folder.mkdir("music/Dance");
  DirectoryListBox list;
  list.SetDirectory(folder.path() + "music");
  const Names listed = list.Subfolders();
  // Stops the test on a wrong count, since the checks below index both elements.
  ASSERT_EQ(listed.size(), 2u);
  // Which of the two stays is not fixed; that one does is.
  EXPECT_EQ(listing::CompareNames(listed[0], "chip"), 0);
  EXPECT_EQ(listed[1], "Dance");
}

TEST(DirectoryListBox, HoldsTheWayDownThenTheFolderThenItsSubfolders) {
  TempFolder folder;
  folder.mkdir("MAG/ASCII/Scenes");
  folder.mkdir("MAG/ASCII/Classics");
  const std::string ascii = folder.path() + "MAG/ASCII";
  struct Case {
    std::string given;
    std::string reported;
  } cases[] = {
      {ascii + "/", ascii},
      {ascii, ascii},
      {ascii + "//", ascii},
  };
  for (const Case& c : cases) {
    DirectoryListBox list;
    list.SetDirectory(c.given);
    EXPECT_EQ(list.Directory(), c.reported) << c.given;
    EXPECT_EQ(list.CurrentName(), "ASCII") << c.given;

    Names expected = {"/"};
    for (const std::string& component : ComponentsOf(c.reported)) expected.push_back(component);
    // Checked before the subfolders are appended, while the folder itself is still the last
    // expected item. For a folder at /tmp/t/MAG/ASCII the items so far are "/", "tmp", "t", "MAG"
    // and "ASCII", so the index is 4.
    ASSERT_EQ(list.ItemIndex(), static_cast<int>(expected.size()) - 1) << c.given;
    expected.push_back("Classics");
    expected.push_back("Scenes");
    EXPECT_EQ(list.Items(), expected) << c.given;
  }
}

TEST(DirectoryListBox, TheRootKeepsItsSeparator) {
  DirectoryListBox list;
  list.SetDirectory("/");
  EXPECT_EQ(list.Directory(), "/");
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(list.CurrentName(), "/");
  // The root's subfolders follow it.
  EXPECT_FALSE(list.Subfolders().empty());
}

TEST(DirectoryListBox, AMissingFolderHasNoSubfolders) {
  TempFolder folder;
  DirectoryListBox list;
  list.SetDirectory(folder.path() + "MAG/MUSIC/");
  EXPECT_EQ(list.Directory(), folder.path() + "MAG/MUSIC");
  EXPECT_EQ(list.CurrentName(), "MUSIC");
  // With no subfolders after it, the folder itself is the last item, even though it does not exist
  // on disk.
  EXPECT_EQ(list.ItemIndex(), list.Count() - 1);
  EXPECT_TRUE(list.Subfolders().empty());
}

TEST(DirectoryListBox, TheSamePathAgainIsNotReadAgain) {
  TempFolder folder;
  folder.mkdir("Music/Chip");
  const std::string music = folder.path() + "Music";
  struct Case {
    const char* what;
    std::string again;
    bool reads_afresh;
  } cases[] = {
      {"the same path", music, false},
      {"the same path in other letter case", folder.path() + "MUSIC", false},
      {"with a trailing separator, which the held path never has", music + "/", true},
  };
  for (const Case& c : cases) {
    DirectoryListBox list;
    list.SetDirectory(music);
    // Made after the first reading, so it shows up in the list only if the second SetDirectory
    // reads the folder again.
    folder.mkdir("Music/Added");
    list.SetDirectory(c.again);
    const Names expected = c.reads_afresh ? Names{"Added", "Chip"} : Names{"Chip"};
    EXPECT_EQ(list.Subfolders(), expected) << c.what;
    EXPECT_EQ(list.Directory(), music) << c.what;
    // The cases share one TempFolder, so the next one must start with Chip alone again.
    std::filesystem::remove(folder.path() + "Music/Added");
  }
}

}  // namespace
