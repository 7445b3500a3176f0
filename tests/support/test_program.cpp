/*
 * Sets up a headless backend, builds the program on it and turns a test's actions into platform
 * events. Pointer, key and wheel input goes through deliver, which queues one event and has the
 * application process it before returning, so a test can look at the effect straight away. Media
 * commands take a separate queue but are processed the same way.
 */
#include "tests/support/test_program.h"

#include <filesystem>

#include "platform/files/folder_source.h"

namespace testing_support {

std::string PinnedFontFile() {
  const char* wine = "/usr/share/wine/fonts/tahoma.ttf";
  if (std::filesystem::exists(wine)) return wine;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TestProgram::TestProgram(const std::string& folder) : TestProgram(folder, Setup{}) {}

TestProgram::TestProgram(const std::string& folder, const Setup& setup)
    : TestProgram(std::make_shared<platform::FolderSource>(folder), setup) {}

// The other constructors end up here. The backend gets its clock, audio and display first, so that
// the program is created on the machine the setup describes.
TestProgram::TestProgram(std::shared_ptr<const platform::MagazineSource> magazine, const Setup& setup) {
  backend_.set_tick_count(setup.start_tick);
  backend_.set_audio_available(setup.audio_available);
  std::vector<platform::DisplayMode> modes = {{640, 480, 60, 32}, {800, 600, 60, 32}, {1024, 768, 60, 32}};
  // The current mode is thus among those on offer, whatever the setup asks for; one such as
  // 800×600 at 60 Hz and 32 bits is listed twice.
  modes.push_back(setup.display);
  backend_.set_display(setup.display, modes);
  backend_.set_screen_mode(setup.screen_mode);
  Program::Options options;
  options.fonts = std::make_unique<ui::FontLibrary>(PinnedFontFile());
  options.library_version = setup.library_version;
  options.open_folder = setup.open_folder;
  program_ = std::make_unique<Program>(backend_, std::move(magazine), std::move(options));
}

// Members go in reverse order, so the program is destroyed while the backend it was built on still
// exists.
TestProgram::~TestProgram() = default;

bool TestProgram::start() { return program_->Start(); }

void TestProgram::deliver(const platform::Event& e) {
  backend_.push_event(e);
  program_->App().ProcessPending();
}

using platform::EventKind;

void TestProgram::mouse_move(int x, int y) { deliver({.kind = EventKind::MouseMove, .x = x, .y = y}); }

// The event carries its own position and no move comes before it; a test that wants the pointer to
// arrive first calls mouse_move.
void TestProgram::press(int x, int y, platform::MouseButton button) {
  deliver({.kind = EventKind::MouseDown, .x = x, .y = y, .button = button});
}

void TestProgram::release(int x, int y, platform::MouseButton button) {
  deliver({.kind = EventKind::MouseUp, .x = x, .y = y, .button = button});
}

// The press is fully processed before the release is queued.
void TestProgram::click(int x, int y) {
  press(x, y);
  release(x, y);
}

void TestProgram::key_down(int key) { deliver({.kind = EventKind::KeyDown, .key = key}); }

void TestProgram::key_up(int key) { deliver({.kind = EventKind::KeyUp, .key = key}); }

void TestProgram::wheel(int delta) { deliver({.kind = EventKind::Wheel, .wheel_delta = delta}); }

void TestProgram::advance_ms(uint32_t ms) {
  // The application moves the clock through this callback, and the outer call below adds whatever
  // part of `ms` it hands back.
  const auto advance = [this](uint32_t step) { backend_.advance_clock(step); };
  // Time after the window has closed still passes, with nothing to run.
  advance(program_->App().RunVirtualTime(ms, advance));
}

// Calls the form directly, whereas close_request goes through the event queue.
void TestProgram::close() { program_->Form().Close(); }

void TestProgram::close_request() { deliver({.kind = EventKind::Quit}); }

void TestProgram::media_command(platform::MediaCommand command) {
  backend_.push_media_command({.kind = EventKind::Media, .media = command});
  program_->App().ProcessPending();
}

void TestProgram::media_quit() {
  backend_.push_media_command({.kind = EventKind::Quit});
  program_->App().ProcessPending();
}

// Presents first, so that the picture includes changes made since the last one. It belongs to the
// backend; copy it to compare it with a later frame.
const platform::Bitmap& TestProgram::frame() {
  program_->App().Present();
  return backend_.frame();
}

}  // namespace testing_support
