/*
 * Lays out music folders on disk, starts the program on them and checks the playlist that start-up
 * leaves on the form. Each test first sets up a MusicMagazine, then builds a TestProgram on its
 * path and calls start(), and reads the form only after that, so the files are in place before the
 * program looks for them. ItemsOf shortens the playlist to folder and file pairs and ExpectItems
 * compares these in order, which keeps the expected values free of the magazine's place on disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/jukebox/music_magazine.h"

namespace {

using jukebox_test::MusicMagazine;
using testing_support::TestProgram;

struct Item {
  std::string folder;
  std::string file;  // below MAG/MUSIC/
};

// The rfind that may match only at position 0 is a prefix test. With that prefix cut off, a path
// ending in MAG/MUSIC/Chip/song.xm becomes Chip/song.xm.
std::vector<Item> ItemsOf(TestProgram& p, const MusicMagazine& magazine) {
  const std::string music = magazine.path() + "MAG/MUSIC/";
  std::vector<Item> items;
  for (const TMusicItem& item : p.form().Playlist) {
    // Every path starts with the music folder; what follows names the file.
    EXPECT_EQ(item.FilePath.rfind(music, 0), 0u) << item.FilePath;
    items.push_back({item.FolderName, item.FilePath.substr(music.size())});
  }
  return items;
}

void ExpectItems(TestProgram& p, const MusicMagazine& magazine, const std::vector<Item>& expected) {
  const std::vector<Item> items = ItemsOf(p, magazine);
  EXPECT_EQ(p.form().PlaylistCount, static_cast<int>(expected.size()));
  // The loop below indexes both lists with one counter and so needs equal lengths. A failed ASSERT
  // returns from this helper only; the calling test goes on with its remaining checks.
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].folder, expected[i].folder) << "item " << i;
    EXPECT_EQ(items[i].file, expected[i].file) << "item " << i;
  }
}

// Folders and files are both ordered without regard to case: a.it, B.MOD, z.xm, where plain byte
// order would put B.MOD first. The files are created in another order, so that creation order
// cannot pass for sorting.
TEST(Playlist, HoldsEveryFileOfEveryCategoryInListOrder) {
  MusicMagazine magazine;
  for (const char* file : {"z.xm", "B.MOD", "a.it"}) magazine.add("beta", file, "bytes");
  magazine.add("Alpha", "song.mod", "bytes");
  // Nothing checks that a file is music.
  magazine.add("Alpha", "notes.txt", "bytes");
  // Left out: hidden files and folders, files lying in the music folder
  // itself, folders inside a category, and empty categories.
  magazine.add("beta", ".hidden.mod", "bytes");
  magazine.add(".secret", "song.mod", "bytes");
  magazine.folder().write("MAG/MUSIC/loose.mod", "bytes");
  magazine.add("beta/Nested", "deep.mod", "bytes");
  magazine.folder().mkdir("MAG/MUSIC/Empty");

  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  ExpectItems(p, magazine,
              {{"Alpha", "Alpha/notes.txt"},
               {"Alpha", "Alpha/song.mod"},
               {"beta", "beta/a.it"},
               {"beta", "beta/B.MOD"},
               {"beta", "beta/z.xm"}});
  EXPECT_EQ(p.form().PlaylistIndex, 0);
  EXPECT_EQ(p.form().Playlist.size(), static_cast<std::size_t>(p.form().PlaylistCount));
}

// Unequal counts around the empty B make a slip visible: were A's two files listed again for B,
// the third item would be 1.mod instead of 3.mod.
TEST(Playlist, EmptyCategoriesAddNothingBetweenOthers) {
  MusicMagazine magazine;
  for (const char* file : {"1.mod", "2.mod"}) magazine.add("A", file, "bytes");
  magazine.folder().mkdir("MAG/MUSIC/B");
  for (const char* file : {"3.mod", "4.mod", "5.mod"}) magazine.add("C", file, "bytes");
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  ExpectItems(p, magazine, {{"A", "A/1.mod"}, {"A", "A/2.mod"}, {"C", "C/3.mod"}, {"C", "C/4.mod"}, {"C", "C/5.mod"}});
}

TEST(Playlist, AnItemIsTheCategorysNameAndTheFilesFullPath) {
  MusicMagazine magazine;
  magazine.add("Chip", "song.xm", "bytes");
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  ASSERT_EQ(p.form().PlaylistCount, 1);
  EXPECT_EQ(p.form().Playlist[0].FolderName, "Chip");
  EXPECT_EQ(p.form().Playlist[0].FilePath, magazine.path() + "MAG/MUSIC/Chip/song.xm");
}

TEST(Playlist, LeavesTheListsOnTheMusicFolderAndTheLastCategory) {
  MusicMagazine magazine;
  magazine.add("Alpha", "one.mod", "bytes");
  magazine.add("beta", "two.mod", "bytes");
  magazine.add("beta", "three.mod", "bytes");
  TestProgram p(magazine.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  EXPECT_EQ(f.DirectoryListBox1->Directory(), magazine.path() + "MAG/MUSIC");
  EXPECT_EQ(f.DirectoryListBox2->Directory(), magazine.path() + "MAG/MUSIC/beta");
  EXPECT_EQ(f.FileListBox1->Directory(), magazine.path() + "MAG/MUSIC/beta");
  // Listed by name, not in the order added: "th" sorts before "tw".
  EXPECT_EQ(f.FileListBox1->Items(), (std::vector<std::string>{"three.mod", "two.mod"}));
}

TEST(Playlist, StaysEmptyWithoutMusicAndSaysNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> folders;  // below the program folder
  } cases[] = {
      {"no music folder", {}},
      {"no category folder", {"MAG/MUSIC"}},
      {"only empty categories", {"MAG/MUSIC/Chip", "MAG/MUSIC/Dance"}},
  };
  for (const Case& c : cases) {
    MusicMagazine magazine;
    for (const std::string& folder : c.folders) magazine.folder().mkdir(folder);
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start()) << c.what;
    EXPECT_EQ(p.form().PlaylistCount, 0) << c.what;
    EXPECT_TRUE(p.form().Playlist.empty()) << c.what;
    // The index is 0 even though there is no item 0, so it does not tell whether anything can be
    // played; PlaylistCount does.
    EXPECT_EQ(p.form().PlaylistIndex, 0) << c.what;
    EXPECT_TRUE(p.messages().empty()) << c.what;
  }
}

}  // namespace
