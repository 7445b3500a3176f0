#include "jukebox/music_loading.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/audio/music_library.h"

namespace {

constexpr int kOutputDevice = 1;  // the default output
constexpr uint32_t kOutputRate = 44100;
constexpr uint32_t kNoInitFlags = 0;
// Soft volume steps, the play length measured while loading (it is asked for
// right after), and the crisp sound of mixing without interpolation.
constexpr uint32_t kLoadFlags = platform::kMusicVolumeRamping | platform::kMusicLengthAtLoad |
                                platform::kMusicNoInterpolation;
static_assert(kLoadFlags == 0x18200);
constexpr bool kFromFile = false;
constexpr uint64_t kFromTheFilesStart = 0;
constexpr uint32_t kToTheFilesEnd = 0;
constexpr uint32_t kMixAtTheOutputRate = 0;
constexpr bool kPlayLength = true;

constexpr double kMillisecondsPerSecond = 1000.0;

}  // namespace

// A music that did not load plays for no time, so that the next tick of the
// track clock passes over it to the next item.
uint32_t jukebox::PlayTimeMs(platform::MusicLibrary& bass, uint32_t music) {
  if (music == 0) return 0;
  const uint64_t bytes = bass.BASS_MusicGetLength(music, kPlayLength);
  const double milliseconds = std::trunc(bass.BASS_ChannelBytes2Seconds(music, bytes) * kMillisecondsPerSecond);
  // A 32-bit byte count lasts far less than 2^63 ms; anything else is no time.
  if (!(milliseconds >= 0.0 && milliseconds < 0x1p63)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(milliseconds));
}

// The jukebox passes over a file that does not load, in silence: it plays
// for no time. (The library keeps the reason; the jukebox, which may pass the
// same bad file every few seconds for days, does not repeat it anywhere.)
uint32_t jukebox::LoadMusic(platform::MusicLibrary& bass, const std::string& path) {
  return bass.BASS_MusicLoad(kFromFile, path.c_str(), kFromTheFilesStart, kToTheFilesEnd, kLoadFlags,
                             kMixAtTheOutputRate);
}

bool jukebox::OpenMusicOutput(platform::MusicLibrary& bass) {
  return bass.BASS_Init(kOutputDevice, kOutputRate, kNoInitFlags, nullptr, nullptr) != 0;
}
