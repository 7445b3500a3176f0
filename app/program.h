#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "main_window/form1.h"
#include "platform/audio/music_library.h"
#include "platform/system/backend.h"
#include "platform/files/magazine_source.h"
#include "platform/ui/application.h"

// A whole program over a backend: the application object, the music library
// and the main window, started in the entry's order. The real program runs it
// over SDL on the folder of its executable or the magazine it was given;
// tests run it over the headless backend with a magazine of their own.
class Program {
 public:
  struct Options {
    std::unique_ptr<ui::FontLibrary> fonts;  // the platform's fonts when null
    uint32_t library_version = platform::kMusicLibraryVersion;
    // How the lists read the magazine's folders: through the magazine unless given.
    listing::FolderOpener open_folder = {};
  };

  // A magazine folder on disk, given with a trailing separator.
  Program(platform::Backend backend, std::string program_folder, Options options);
  Program(platform::Backend backend, std::string program_folder);
  // Any magazine: a folder or a zip archive.
  Program(platform::Backend backend, std::shared_ptr<const platform::MagazineSource> magazine, Options options);
  ~Program();

  // Entry up to the first showing: the title, the main window with its
  // controls and its start-up, then the window shown. False when start-up
  // ended the program; ExitCode() then says with which status.
  bool Start();
  // The event loop until the main window has closed; returns the exit status.
  int Run();

  bool Ended() const { return ended_; }
  int ExitCode() const { return exit_code_; }
  TForm1& Form() { return *form_; }
  ui::Application& App() { return app_; }
  platform::MusicLibrary& Bass() { return bass_; }

 private:
  ui::Application app_;
  std::shared_ptr<const platform::MagazineSource> magazine_;  // before the library, which reads it
  platform::MusicLibrary bass_;
  listing::FolderOpener open_folder_;
  std::unique_ptr<TForm1> form_;
  bool ended_ = false;
  int exit_code_ = 0;
};
