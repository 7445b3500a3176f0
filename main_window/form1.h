#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/display_mode.h"
#include "listing/cut_short_report.h"
#include "listing/directory_list_box.h"
#include "listing/file_list_box.h"
#include "main_window/state_values.h"
#include "main_window/entry_list_state.h"
#include "main_window/track_clock.h"
#include "platform/system/event.h"
#include "platform/files/magazine_source.h"
#include "platform/files/native_files.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/scroll_thumb.h"
#include "skin/skin_size.h"

namespace platform {
class MusicLibrary;
}

// The window's client area: the skin's size.
inline constexpr int kClientWidth = skin::kWidth;
inline constexpr int kClientHeight = skin::kHeight;

// Both labels' text colour; the entry list's selection mark looks for exactly it.
inline constexpr uint32_t kLabelTextColor = platform::rgb(194, 194, 194);

// The viewing area under the top menu, where pages and pictures are shown.
inline constexpr int kViewerWidth = 640;
inline constexpr int kViewerHeight = 473;

// Lines the entry list shows at a time.
inline constexpr int32_t kListShownLines = 8;
// The scroll bars' thumb tracks: the entry list's travel is 84 pixels, the
// page viewer's 434.
inline constexpr ui::ThumbTrack kListThumbTrack{.topmost = 166, .travel = 84};
inline constexpr ui::ThumbTrack kPageThumbTrack{.topmost = 178, .travel = 434};

// The magazine beside the program: the information page, and a section's
// folder ("MAG/MUSIC/") with its trailing separator.
inline constexpr char kInformationPage[] = "quorvel.png";
inline std::string SectionFolder(const std::string& section) {
  return std::string("MAG") + platform::kPathSeparator + section + platform::kPathSeparator;
}

// One playlist item: the category folder's name and the file's full path.
struct TMusicItem {
  std::string FolderName;
  std::string FilePath;
};

// What a program gives its main window: the application object, the music
// library, the magazine (a folder or a zip archive) and how its folders are
// read.
struct ProgramContext {
  ui::Application& app;
  platform::MusicLibrary& bass;
  const platform::MagazineSource& magazine;
  // Where the lists read the magazine's folders: the magazine's own unless given.
  listing::FolderOpener open_folder = {};
};

// The main window. Declared once here; each behaviour defines its handlers
// and helpers in the file named after it (app/, browser/, jukebox/), and each
// state variable is written only by the file that owns it.
class TForm1 : public ui::Form {
 public:
  explicit TForm1(ProgramContext context);
  ~TForm1() override = default;

  // Controls, keeping their designer names. What each is (its role, "page
  // thumb", "list up arrow"), its place and its handlers are in one place, the
  // layout table (app/layout_table.h), from which they are created.
  ui::Image* Image1 = nullptr;
  ui::Image* Image2 = nullptr;
  ui::Image* Image3 = nullptr;
  ui::Image* Image4 = nullptr;
  ui::Image* Image5 = nullptr;
  ui::Image* Image6 = nullptr;
  ui::Image* Image7 = nullptr;
  listing::DirectoryListBox* DirectoryListBox1 = nullptr;
  listing::DirectoryListBox* DirectoryListBox2 = nullptr;
  ui::Label* Label2 = nullptr;
  listing::FileListBox* FileListBox1 = nullptr;
  ui::Image* Image8 = nullptr;
  ui::Image* Image9 = nullptr;
  ui::Label* Label3 = nullptr;
  ui::Image* Image10 = nullptr;
  ui::Image* Image11 = nullptr;
  ui::Image* Image12 = nullptr;
  ui::Image* Image13 = nullptr;
  ui::Image* Image14 = nullptr;
  ui::Image* Image16 = nullptr;
  ui::Image* Image17 = nullptr;
  ui::Panel* Panel1 = nullptr;
  ui::Image* Image18 = nullptr;
  ui::Timer* Timer1 = nullptr;
  ui::Panel* Panel2 = nullptr;
  ui::Image* Image19 = nullptr;
  ui::Image* Image20 = nullptr;
  ui::Image* Image21 = nullptr;
  ui::Timer* Timer2 = nullptr;
  ui::Timer* Timer3 = nullptr;
  ui::Image* Image22 = nullptr;
  ui::Image* Image24 = nullptr;
  ui::Image* Image15 = nullptr;
  ui::Timer* Timer4 = nullptr;
  ui::Image* Image23 = nullptr;

  // ---- State ----
  // Each is written only by the file of the behaviour that owns it; the
  // guarded ones are objects that other files ask through calls.
  // Display mode, owned by display/ (SavedScreenWidth, SavedScreenHeight, SavedRefreshRate).
  display::SavedDisplayMode SavedMode;
  // Sections (browser/sections.cpp): 0 none, 1 MUSIC, 2 ASCII, 3 HIRES, 4 INFORMATION.
  int32_t CurrentSection = main_window::kNoSection;
  // Entry list: ListTop, ListShownTop and SelectedEntry (666 and -1 both mean
  // nothing selected).
  EntryListState EntryList;
  // Playlist (jukebox/playlist.cpp).
  std::vector<TMusicItem> Playlist;
  int32_t PlaylistCount = 0;
  // Player engine (jukebox/player_engine.cpp): the loaded music, the item
  // playing, and the track clock (TrackStartTick, TrackDurationMs, Paused).
  uint32_t CurrentMusic = 0;
  // The category (folder) of the music loaded, as its title names it.
  std::string CurrentCategory;
  int32_t PlaylistIndex = 0;
  TrackClock Clock;
  // Transport controls (jukebox/transport.cpp).
  bool AutoAdvance = true;
  bool RepeatTrack = false;
  // Page viewer (browser/page_viewer.cpp): direction 1 toward the page's end,
  // 2 toward its start; the page thumb (PageThumbGrabY, PageThumbDragging).
  int32_t PageScrollDirection = 0;
  int32_t PageScrollStep = 0;
  ui::ScrollThumb PageThumb{kPageThumbTrack};
  // Entry list scrolling (browser/list_scrolling.cpp): direction 1 toward the
  // list's start, 2 toward its end; the list thumb (ListThumbGrabY, ListThumbDragging).
  int32_t ListScrollDirection = 0;
  ui::ScrollThumb ListThumb{kListThumbTrack};
  // Addresses (browser/addresses.cpp): what was opened last, as an
  // address's text; empty until something is. Scrolling changes nothing here.
  std::string OpenedAddress;

  // ---- Start-up and shutdown (app/startup.cpp) ----
  void FormCreate();
  void FormShow();
  void FormClose();
  void Image9Click();

  // ---- Hover buttons (app/hover.cpp) ----
  void ShowIfPointerInside(ui::Image* image, int32_t x, int32_t y);
  void Image1MouseMove(int x, int y);
  void Image2MouseMove(int x, int y);
  void Image3MouseMove(int x, int y);
  void Image4MouseMove(int x, int y);
  void Image5MouseMove(int x, int y);
  void Image10MouseMove(int x, int y);
  void Image11MouseMove(int x, int y);
  void Image12MouseMove(int x, int y);
  void Image13MouseMove(int x, int y);
  void Image14MouseMove(int x, int y);

  // ---- Sections (browser/sections.cpp) ----
  void Image2Click();
  void Image3Click();
  void Image4Click();
  void Image5Click();
  void ShowSection(const std::string& folder, int32_t section);
  void ShowInformation();

  // ---- Category menu (browser/category_menu.cpp) ----
  void DrawCategoryMenu();
  void Image23MouseDown(platform::MouseButton button, int x, int y);
  void SelectCategory(int32_t y);

  // ---- Entry list (browser/entry_list.cpp) ----
  void RefreshEntryList();
  void HighlightSelectedEntry();
  void Label2MouseDown(platform::MouseButton button, int x, int y);
  void OpenEntry(int32_t y);

  // ---- Entry list scrolling (browser/list_scrolling.cpp) ----
  void Image16MouseDown(platform::MouseButton button, int x, int y);
  void Image17MouseDown(platform::MouseButton button, int x, int y);
  void Image16MouseUp(platform::MouseButton button, int x, int y);
  void Image17MouseUp(platform::MouseButton button, int x, int y);
  void Timer3Timer();
  void Image24MouseDown(platform::MouseButton button, int x, int y);
  void Image24MouseUp(platform::MouseButton button, int x, int y);
  void ListThumbToTop();
  void ListTopToThumb();
  // Moves the list by whole lines (toward its end when positive), as a
  // finger's swipe over it does on a touch screen.
  void ScrollEntryListBy(int32_t lines);
  // The thumb back at its track's top, as for a new list.
  void ListThumbToStart();
  // Scrolls the list, where it scrolls, so that entry `n` is its top line
  // or, near the end, among its shown lines, as a reader would before
  // clicking it.
  void ShowEntryInList(int32_t n);
  // The list half of Timer4Timer.
  void FollowListThumb();

  // ---- Page viewer (browser/page_viewer.cpp) ----
  void ShowPage(const std::string& path);
  void PageThumbToOffset();
  void PageOffsetToThumb();
  // The thumb back at its track's top, as for a new page.
  void PageThumbToStart();
  // The page scrolled so that its row `row` is at the viewer's top, as far
  // as the page goes, and the thumb following.
  void ScrollPageTo(int32_t row);
  void Image6MouseDown(platform::MouseButton button, int x, int y);
  void Image7MouseDown(platform::MouseButton button, int x, int y);
  void Image6MouseUp(platform::MouseButton button, int x, int y);
  void Image7MouseUp(platform::MouseButton button, int x, int y);
  void Timer1Timer();
  // The page viewer's blocks of FormKeyDown (Up/Down, then Page Up/Page Down).
  void PageKeyDown(int key);
  void FormKeyUp(int key);
  void FormMouseWheelDown();
  void FormMouseWheelUp();
  void Image21MouseDown(platform::MouseButton button, int x, int y);
  void Image21MouseUp(platform::MouseButton button, int x, int y);
  // Both thumbs' following: the page half, then the list half.
  void Timer4Timer();
  void FollowPageThumb();

  // ---- Keyboard (browser/keyboard.cpp): the picture block, then the page blocks ----
  void FormKeyDown(int key);

  // ---- Picture viewer (browser/picture_viewer.cpp) ----
  void ShowPicture(const std::string& path);
  // The picture viewer's block of FormKeyDown.
  void PictureKeyDown(int key);
  void Image8Click();
  void ShowFullScreenPicture();
  void HideFullScreenPicture();
  void Image18Click();
  void Panel1Click();

  // ---- Addresses (browser/addresses.cpp): what is open, as a link into the
  // magazine names it ("HIRES/Plasma/mandel.jpg"), for a web page's address ----
  // Called wherever the reader opens a section (CurrentSection's), a category
  // of it or an entry of that category.
  void NoteOpened(const std::string& category = {}, const std::string& entry = {});
  // Opens what an address's text names as a reader's clicks would, in this
  // order: the section's button, the category in the menu, the entry in the
  // list (scrolled to show it); then a page's row. Returns what the reader
  // says of a name the magazine does not hold (the clicks up to it are
  // made), or of a text that is no address; empty when all was opened.
  std::string OpenAddress(const std::string& text);
  // The address of what was opened, with the row of the page shown when it
  // is scrolled: for a link to this place of the page.
  std::string LinkAddress();

  // ---- Playlist (jukebox/playlist.cpp) ----
  void BuildPlaylist();

  // ---- Player engine (jukebox/player_engine.cpp) ----
  void InitAudio();
  void StartTrack(int32_t n);
  void PlayEntryFile(const std::string& path, const std::string& folderName);
  void ShutdownAudio();
  void Timer2Timer();
  // Timer2 wakes the reader only when a tick could move the playlist on:
  // it rests, keeping its beat, while the music is stopped or paused, and
  // while the music plays its next tick is the first beat on which the play
  // time is up, so that the reader sleeps in between. Called wherever the
  // playing state or the track clock changes.
  void FollowTrackClock();
  // The item after the current one, wrapping round from the last to the
  // first; nothing for an empty playlist. The advance of Timer2Timer and the
  // next button both step so.
  void StartNextItem();

  // ---- Transport controls (jukebox/transport.cpp) ----
  void Image10Click();
  void Image11Click();
  void Image12Click();
  void Image13Click();
  void Image14Click();
  void Image15Click();
  void Image1MouseDown(platform::MouseButton button, int x, int y);

  // ---- Media controls (jukebox/media_commands.cpp): the system's media
  // controls and the keyboard's media keys press the transport buttons ----
  void RunMediaCommand(platform::MediaCommand command);
  // The media keys' block of FormKeyDown.
  void MediaKeyDown(int key);
  // What the jukebox plays, as the system's media controls show it.
  platform::NowPlaying JukeboxNowPlaying();

  // ---- Platform ----
  ui::Application& App() { return context_.app; }
  platform::System& Sys() { return context_.app.System(); }
  platform::MusicLibrary& Bass() { return context_.bass; }
  // The magazine's folder, with a trailing separator: the program's folder
  // unless the reader was given another, or a zip archive.
  const std::string& ProgramFolder() const { return context_.magazine.Folder(); }
  // Where the magazine's files are read.
  const platform::MagazineSource& Magazine() const { return context_.magazine; }
  // Tells of the folders the lists could not read whole: the last step of a
  // handler that points them, so that its other steps are all done first.
  void ReportCutShortFolders() {
    listing::ReportCutShortFolders(*DirectoryListBox1, *DirectoryListBox2, *FileListBox1);
  }

 private:
  ProgramContext context_;
  listing::DirectoryListBox directory_list_1_;
  listing::DirectoryListBox directory_list_2_;
  listing::FileListBox file_list_1_;
};
