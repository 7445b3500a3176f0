/*
 * Builds temporary magazine folders out of generated or corpus modules, and operates and listens
 * to the program running on them. A test fills a MusicMagazine, starts a TestProgram on its path,
 * then presses buttons and checks the sound. Press finds the image through ImageOf and clicks it
 * through PressButton. Heard has sound to return once StartListening has switched capture on, and
 * SamplesOf turns times into the sample counts that Stretch cuts by.
 */
#include "tests/jukebox/music_magazine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/headless/headless_audio_output.h"
#include "platform/ui/image.h"
#include "tests/support/protracker_module.h"

namespace jukebox_test {

namespace {

using testing_support::ProTrackerModule;

// At ProTracker's default tempo a tick lasts 20 ms, a length that both
// libopenmpt's tick grid and the output's 44100 Hz hold exactly.
constexpr int kDefaultTempo = 125;
constexpr uint32_t kTickMs = 20;
constexpr uint32_t kMostSpeed = 31;  // speeds above this are tempos
constexpr int kOutputRate = 44100;
constexpr std::size_t kChannels = 2;
constexpr std::size_t kMillisecondsPerSecond = 1000;
constexpr int kInformationPageWidth = 640;
constexpr int kInformationPageHeight = 480;

}  // namespace

MusicMagazine::MusicMagazine() {
  folder_.write_png("quorvel.png", testing_support::PositionPicture(kInformationPageWidth, kInformationPageHeight));
}

std::string MusicMagazine::add(const std::string& category, const std::string& file,
                               const std::vector<std::byte>& bytes) const {
  return write("MAG/MUSIC/" + category + "/" + file, bytes);
}

std::string MusicMagazine::write(const std::string& relative, const std::vector<std::byte>& bytes) const {
  // The explicit length keeps zero bytes inside a module from ending the string early.
  return folder_.write(relative, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string MusicMagazine::add(const std::string& category, const std::string& file, const std::string& text) const {
  return folder_.write("MAG/MUSIC/" + category + "/" + file, text);
}

std::vector<std::byte> SongOf(uint32_t ms, const std::string& title) {
  // Zero needs its own test: the search below would accept it at speed 1 with no rows.
  if (ms == 0 || ms % kTickMs != 0) throw std::invalid_argument("a song lasts whole ticks of 20 ms");
  const uint32_t ticks = ms / kTickMs;
  // The slowest speed with whole rows that fit one pattern.
  for (uint32_t speed = 1; speed <= kMostSpeed; ++speed) {
    // The lowest speed that fits wins: 2500 ms is 125 ticks, too many rows at speed 1, not
    // divisible by 2, 3 or 4, so speed 5 with 25 rows.
    if (ticks % speed == 0 && ticks / speed <= ProTrackerModule::kRows) {
      return ProTrackerModule::Timed(title, static_cast<int>(ticks / speed), static_cast<int>(speed), kDefaultTempo);
    }
  }
  // Some multiples of 20 end here too: 1340 ms is 67 ticks, a prime, and 67 rows exceed the
  // pattern's 64.
  throw std::invalid_argument("no song of one pattern lasts that long");
}

std::vector<std::byte> CorpusModule(const std::string& name) {
  const std::string path = testing_support::TestdataFolder() + "modules/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("corpus module missing: " + path);
  std::vector<char> chars{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::byte> bytes(chars.size());
  std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
  return bytes;
}

void PressButton(testing_support::TestProgram& p, ui::Image* button) {
  const int x = button->Left() + button->Width() / 2;
  const int y = button->Top() + button->Height() / 2;
  p.mouse_move(x, y);
  p.click(x, y);
}

ui::Image* ImageOf(TForm1& form, Button button) {
  switch (button) {
    case Button::Previous: return form.Image10;
    case Button::Play: return form.Image11;
    case Button::Pause: return form.Image12;
    case Button::Stop: return form.Image13;
    case Button::Next: return form.Image14;
  }
  // Reached only by a value outside the enum; PressButton would dereference this null.
  return nullptr;
}

void Press(testing_support::TestProgram& p, Button button) { PressButton(p, ImageOf(p.form(), button)); }

void StartListening(testing_support::TestProgram& p) {
  platform::HeadlessAudioOutput* output = p.backend().audio_output();
  if (output == nullptr) throw std::logic_error("no audio output is open");
  output->set_capture(true);
}

const std::vector<int16_t>& Heard(testing_support::TestProgram& p) {
  platform::HeadlessAudioOutput* output = p.backend().audio_output();
  if (output == nullptr) throw std::logic_error("no audio output is open");
  return output->captured();
}

// Dividing before multiplying by the channels keeps the count in whole stereo frames: 5 ms gives
// 220 frames, so 440 samples, not 441.
std::size_t SamplesOf(uint32_t ms) { return std::size_t{ms} * kOutputRate / kMillisecondsPerSecond * kChannels; }

std::vector<int16_t> Stretch(const std::vector<int16_t>& heard, std::size_t from, std::size_t count) {
  // `from` is clamped first so that the subtraction below cannot wrap; a start past the end yields
  // an empty stretch.
  from = std::min(from, heard.size());
  count = std::min(count, heard.size() - from);
  return {heard.begin() + static_cast<std::ptrdiff_t>(from), heard.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

bool IsSilent(const std::vector<int16_t>& samples) {
  // No samples at all also count as silence, so expecting sound fails when nothing was captured.
  return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
}

}  // namespace jukebox_test
