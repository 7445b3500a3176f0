#pragma once

#include <memory>
#include <string>

#include "app/program.h"
#include "platform/headless/headless_backend.h"

namespace testing_support {

// The font every test draws with, so that text pixels are the same anywhere.
std::string PinnedFontFile();

// A whole program on the headless backend, with `folder` as its program
// folder, and the means to drive it as a user would: the pointer, the keys,
// the wheel and the clock.
class TestProgram {
 public:
  static constexpr uint32_t kDefaultStartTick = 1000;
  struct Setup {
    uint32_t start_tick = kDefaultStartTick;
    bool audio_available = true;
    uint32_t library_version = platform::kMusicLibraryVersion;
    platform::DisplayMode display{1280, 1024, 60, 32};
    platform::ScreenMode screen_mode = platform::ScreenMode::Switched;
    // How the lists read the magazine's folders: the magazine's own unless given.
    listing::FolderOpener open_folder = {};
  };

  explicit TestProgram(const std::string& folder);
  TestProgram(const std::string& folder, const Setup& setup);
  // On any magazine: a folder or a zip archive.
  TestProgram(std::shared_ptr<const platform::MagazineSource> magazine, const Setup& setup);
  ~TestProgram();

  // Entry, FormCreate and FormShow; false when start-up ended the program.
  bool start();

  TForm1& form() { return program_->Form(); }
  Program& program() { return *program_; }
  platform::HeadlessBackend& backend() { return backend_; }

  void mouse_move(int x, int y);
  void press(int x, int y, platform::MouseButton button = platform::MouseButton::Left);
  void release(int x, int y, platform::MouseButton button = platform::MouseButton::Left);
  // A left press and release at one place.
  void click(int x, int y);
  void key_down(int key);
  void key_up(int key);
  void wheel(int delta);
  // Moves the virtual clock on, running every timer tick at its exact time.
  void advance_ms(uint32_t ms);
  // Closes the window as the exit button does.
  void close();
  // The window manager's close request (Alt+F4, the task bar's close).
  void close_request();
  // A command of the system's media controls (the desktop's player panel),
  // and their request to close the reader; taken on the next round.
  void media_command(platform::MediaCommand command);
  void media_quit();

  // The window as shown.
  const platform::Bitmap& frame();
  uint32_t pixel(int x, int y) { return frame().pixel(x, y); }
  // The message boxes shown so far.
  const std::vector<platform::HeadlessBackend::MessageRecord>& messages() const { return backend_.messages(); }

 private:
  void deliver(const platform::Event& e);

  platform::HeadlessBackend backend_;
  std::unique_ptr<Program> program_;
};

}  // namespace testing_support
