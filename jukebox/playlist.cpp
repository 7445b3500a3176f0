// The playlist: every file of every category folder of the music folder,
// collected once at start-up with the same folder lists the browser reads, so
// that the jukebox and the MUSIC section see the same files in the same order.
#include <string>

#include "listing/path_ignoring_case.h"
#include "main_window/form1.h"

void TForm1::BuildPlaylist() {
  Playlist.clear();
  PlaylistCount = 0;
  PlaylistIndex = 0;
  DirectoryListBox1->SetDirectory(listing::PathIgnoringCase(Magazine(), ProgramFolder(), SectionFolder("MUSIC")));
  // The items after the music folder's own item are its category folders.
  for (const std::string& category : DirectoryListBox1->Subfolders()) {
    // The trailing separator makes the category list read the folder afresh.
    DirectoryListBox2->SetDirectory(DirectoryListBox1->Directory() + platform::kPathSeparator + category + platform::kPathSeparator);
    FileListBox1->SetDirectory(*DirectoryListBox2);
    for (const std::string& file : FileListBox1->Items()) {
      // Grown by exactly one item per file: the playlist's length is its count.
      ++PlaylistCount;
      Playlist.resize(static_cast<size_t>(PlaylistCount));
      Playlist.back() = TMusicItem{category, FileListBox1->Directory() + platform::kPathSeparator + file};
    }
  }
}
