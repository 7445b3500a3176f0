/*
 * Checks FileListBox on folders made in a TempFolder: which entries it lists, in what order, and
 * when it reads the disk again. A list is given either a path or a DirectoryListBox, whose fresh
 * reading it can take over instead of opening the folder a second time. Tests of rereading add a
 * file between two calls, so a stale list and a fresh one differ by that name. The last test
 * changes the process locale, because the order of letters beyond ASCII is expected under a UTF-8
 * one.
 */
#include "listing/file_list_box.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using listing::FileListBox;
using testing_support::TempFolder;
using Names = std::vector<std::string>;

constexpr mode_t kReadOnly = 0444;

TEST(FileListBox, ListsTheFilesDirectlyInsideInCaseInsensitiveOrder) {
  struct Case {
    const char* what;
    Names files;
    Names folders;
    Names listed;
  } cases[] = {
      {"letter case does not count", {"z.xm", "B.MOD", "a.it"}, {}, {"a.it", "B.MOD", "z.xm"}},
      {"every name, with or without an extension", {"README", "notes.txt", "song.mod"}, {},
       {"notes.txt", "README", "song.mod"}},
      {"hidden files are left out", {".hidden.mod", "song.mod", ".DS_Store"}, {}, {"song.mod"}},
      {"subfolders and their files are not file names", {"song.mod"}, {"Nested", "a-folder.mod"}, {"song.mod"}},
      {"an empty folder", {}, {}, {}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    // Needed for the case without files or folders, which would otherwise test a missing folder
    // instead of an empty one.
    folder.mkdir("Chip");
    for (const std::string& name : c.files) folder.write("Chip/" + name, "bytes");
    // Writing a file inside is what creates the subfolder. The one called a-folder.mod shows that
    // the kind of entry decides, not its extension.
    for (const std::string& name : c.folders) folder.write("Chip/" + name + "/inner.mod", "bytes");
    FileListBox list;
    list.SetDirectory(folder.path() + "Chip");
    EXPECT_EQ(list.Items(), c.listed) << c.what;
    EXPECT_EQ(list.Count(), static_cast<int>(c.listed.size())) << c.what;
    EXPECT_EQ(list.Directory(), folder.path() + "Chip") << c.what;
  }
}

TEST(FileListBox, ListsBothOfTwoNamesThatDifferOnlyInCase) {
  TempFolder folder;
  folder.write("Chip/Song.mod", "bytes");
  folder.write("Chip/song.mod", "bytes");
  FileListBox list;
  list.SetDirectory(folder.path() + "Chip");
  // Equal names keep whatever order the folder gave them.
  Names listed = list.Items();
  // Puts the two names in byte order, where "S" comes before "s", so the comparison below does not
  // depend on the order the folder gave.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (Names{"Song.mod", "song.mod"}));
}

TEST(FileListBox, ListsReadOnlyFiles) {
  TempFolder folder;
  const std::string path = folder.write("Chip/locked.mod", "bytes");
  ASSERT_EQ(chmod(path.c_str(), kReadOnly), 0);
  FileListBox list;
  list.SetDirectory(folder.path() + "Chip");
  EXPECT_EQ(list.Items(), Names{"locked.mod"});
}

TEST(FileListBox, AMissingFolderListsNothing) {
  TempFolder folder;
  FileListBox list;
  list.SetDirectory(folder.path() + "Chip");
  EXPECT_TRUE(list.Items().empty());
  EXPECT_EQ(list.Count(), 0);
  // A file where the folder should be is no folder either.
  folder.write("Tune.mod", "bytes");
  // The path differs from the one held, so this call is not skipped as a repeat.
  list.SetDirectory(folder.path() + "Tune.mod");
  EXPECT_TRUE(list.Items().empty());
}

TEST(FileListBox, TheSamePathAgainIsNotReadAgain) {
  TempFolder folder;
  folder.write("Chip/one.mod", "bytes");
  folder.write("Dance/two.mod", "bytes");
  const std::string chip = folder.path() + "Chip";
  struct Case {
    const char* what;
    Names pointed_at;
    bool sees_the_new_file;
  } cases[] = {
      {"the same path", {chip}, false},
      {"the same path in other letter case", {folder.path() + "CHIP"}, false},
      {"another folder and back", {folder.path() + "Dance", chip}, true},
  };
  for (const Case& c : cases) {
    FileListBox list;
    list.SetDirectory(chip);
    folder.write("Chip/added.mod", "bytes");
    // A list holds one directory at a time: going to Dance replaces the held path, so coming back
    // to chip reads it afresh and finds added.mod.
    for (const std::string& path : c.pointed_at) list.SetDirectory(path);
    const Names expected = c.sees_the_new_file ? Names{"added.mod", "one.mod"} : Names{"one.mod"};
    EXPECT_EQ(list.Items(), expected) << c.what;
    EXPECT_EQ(list.Directory(), chip) << c.what;
    // Restores the shared folder to one.mod alone, or the next case's first reading would already
    // contain the added file.
    std::filesystem::remove(folder.path() + "Chip/added.mod");
  }
}

// The folder list and the file list of one category read its folder once.
TEST(FileListBox, TakesTheFilesAFolderListHasJustReadAndNoOlderOnes) {
  TempFolder folder;
  folder.write("Chip/b.mod", "bytes");
  folder.write("Chip/A.xm", "bytes");
  folder.mkdir("Chip/Sub");
  const std::string chip = folder.path() + "Chip";
  int readings = 0;
  // Wraps the ordinary disk opener and counts each opening. The counter is captured by reference,
  // so all four lists in this test add to the same total.
  const listing::FolderOpener counting = [&](const std::string& path) {
    ++readings;
    return listing::OpenDiskFolder(path);
  };
  listing::DirectoryListBox folders;
  folders.ReadFoldersWith(counting);
  FileListBox files;
  files.ReadFoldersWith(counting);
  // The trailing separator is dropped by the folder list, and the file list then reports the
  // directory without it.
  folders.SetDirectory(chip + "/");
  files.SetDirectory(folders);
  EXPECT_EQ(readings, 1);
  EXPECT_EQ(files.Items(), (Names{"A.xm", "b.mod"}));
  EXPECT_EQ(files.Directory(), chip);

  // A folder list that held its folder already read nothing this time: the
  // file list reads the folder itself rather than take an older reading.
  listing::DirectoryListBox held;
  held.ReadFoldersWith(counting);
  held.SetDirectory(chip);
  folder.write("Chip/added.mod", "bytes");
  held.SetDirectory(chip);
  FileListBox later;
  later.ReadFoldersWith(counting);
  later.SetDirectory(held);
  // One reading was shared by the first pair, one was made by held's first SetDirectory, and one
  // by later itself. The repeated call on held added none.
  EXPECT_EQ(readings, 3);
  EXPECT_EQ(later.Items(), (Names{"A.xm", "added.mod", "b.mod"}));
}

// Sets the collation and character type of a UTF-8 locale for one scope.
class Utf8Locale {
 public:
  // A null locale argument only queries the current setting. The names are copied into strings
  // because later setlocale calls may overwrite the storage the returned pointer refers to.
  Utf8Locale() : collate_(std::setlocale(LC_COLLATE, nullptr)), ctype_(std::setlocale(LC_CTYPE, nullptr)) {
    available_ = std::setlocale(LC_COLLATE, "C.UTF-8") != nullptr && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  }
  // Restores both categories when the scope ends, including when a failed ASSERT returns early.
  // The locale belongs to the whole process, so later tests would otherwise inherit it.
  ~Utf8Locale() {
    std::setlocale(LC_COLLATE, collate_.c_str());
    std::setlocale(LC_CTYPE, ctype_.c_str());
  }
  bool available() const { return available_; }

 private:
  std::string collate_;
  std::string ctype_;
  bool available_ = false;
};

TEST(FileListBox, UnderAUtf8LocaleLettersBeyondAsciiSortWithoutRegardToCase) {
  TempFolder folder;
  // The literals are split after the escapes because a hex escape takes in every hex digit that
  // follows, and the "c" or "b" that comes next would count as one.
  for (const char* name : {"\xC3\x89" "clat.png", "zebra.png", "\xC3\xA9" "clair.png", "Apple.png", "\xC3\x9C" "ber.png"}) {
    folder.write(std::string("Pics/") + name, "bytes");
  }
  // Has to be in place before SetDirectory, which reads and sorts the names.
  Utf8Locale utf8;
  ASSERT_TRUE(utf8.available()) << "every Debian system has the C.UTF-8 locale";
  FileListBox list;
  list.SetDirectory(folder.path() + "Pics");
  // E acute sorts with e acute, as the two letters of one case-folded name.
  const Names expected = {"Apple.png", "zebra.png", "\xC3\xA9" "clair.png", "\xC3\x89" "clat.png",
                          "\xC3\x9C" "ber.png"};
  EXPECT_EQ(list.Items(), expected);
}

}  // namespace
