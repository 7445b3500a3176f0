#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "main_window/form1.h"
#include "platform/audio/music_library.h"
#include "platform/system/backend.h"
#include "platform/ui/application.h"

// A whole program over a backend: the application object, the music library
// and the main window, started in the entry's order. The real program runs it
// over SDL with the folder of its executable; tests run it over the headless
// backend with a magazine folder of their own.
class Program {
 public:
  struct Options {
    std::unique_ptr<ui::FontLibrary> fonts;  // the platform's fonts when null
    uint32_t library_version = platform::kMusicLibraryVersion;
    listing::FolderOpener open_folder = listing::OpenDiskFolder;
  };

  Program(platform::Backend backend, std::string program_folder, Options options);
  Program(platform::Backend backend, std::string program_folder);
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
  platform::MusicLibrary bass_;
  std::string program_folder_;
  listing::FolderOpener open_folder_;
  std::unique_ptr<TForm1> form_;
  bool ended_ = false;
  int exit_code_ = 0;
};
