#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/music_library.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace jukebox_test {

// The virtual clock at start-up, and the track clock's period.
inline constexpr uint32_t kStartTick = testing_support::TestProgram::kDefaultStartTick;
inline constexpr uint32_t kTimerPeriodMs = 100;

inline uint32_t Now(testing_support::TestProgram& p) { return p.backend().tick_count(); }
inline platform::MusicLibrary& Bass(testing_support::TestProgram& p) { return p.program().Bass(); }

// A magazine for the jukebox's tests: the information page that start-up
// loads first, and music files in category folders of MAG/MUSIC/.
class MusicMagazine {
 public:
  MusicMagazine();

  // The program folder, with a trailing separator.
  const std::string& path() const { return folder_.path(); }
  const testing_support::TempFolder& folder() const { return folder_; }
  // Writes MAG/MUSIC/<category>/<file>; returns its full path.
  std::string add(const std::string& category, const std::string& file, const std::vector<std::byte>& bytes) const;
  std::string add(const std::string& category, const std::string& file, const std::string& text) const;
  // Writes a file anywhere below the program folder; returns its full path.
  std::string write(const std::string& relative, const std::vector<std::byte>& bytes) const;

 private:
  testing_support::TempFolder folder_;
};

// A song that lasts exactly `ms` milliseconds (a multiple of 20 up to 39680):
// one steady note from the first row on.
std::vector<std::byte> SongOf(uint32_t ms, const std::string& title = "");

// A file of the module corpus, or nothing when the corpus is absent.
std::vector<std::byte> CorpusModule(const std::string& name);

// Presses a player button as the user does: the pointer moves onto it, which
// lights it (a hidden button cannot be clicked), and the left button clicks.
void PressButton(testing_support::TestProgram& p, ui::Image* button);

// The player panel's buttons, and pressing one of them by name.
enum class Button { Previous, Play, Pause, Stop, Next };
ui::Image* ImageOf(TForm1& form, Button button);
void Press(testing_support::TestProgram& p, Button button);

// Turns on keeping what the headless audio output plays; call right after
// start-up, before the clock moves, so that it holds the first track whole.
void StartListening(testing_support::TestProgram& p);
// What the output has played since StartListening (interleaved stereo).
const std::vector<int16_t>& Heard(testing_support::TestProgram& p);
// The samples (interleaved stereo) that `ms` milliseconds of output take.
std::size_t SamplesOf(uint32_t ms);
// `count` samples of `heard` from `from` on (fewer when it ends sooner).
std::vector<int16_t> Stretch(const std::vector<int16_t>& heard, std::size_t from, std::size_t count);
bool IsSilent(const std::vector<int16_t>& samples);

}  // namespace jukebox_test
