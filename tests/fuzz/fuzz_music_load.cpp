// Loads whatever bytes the fuzzer makes as a module through the music
// library, as the jukebox does, then asks what the jukebox asks (length,
// name), plays the music and mixes a little of it. A load must give a music or
// 0 with a reason; nothing may crash, read out of bounds or hang.
//
//   fuzz_music_load -dict=tests/fuzz/dict/music.dict corpus/ tests/data/modules/

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/audio/music.h"
#include "platform/audio/music_library.h"
#include "platform/headless/headless_backend.h"

namespace {

constexpr uint32_t kJukeboxFlags =
    platform::kMusicVolumeRamping | platform::kMusicLengthAtLoad | platform::kMusicNoInterpolation;
// A few output buffers' worth: enough to run the patterns' first rows and
// the samples they start, little enough to keep each input fast.
constexpr std::size_t kMixedFrames = 4 * 1024;

struct Library {
  platform::HeadlessBackend backend;
  platform::MusicLibrary bass{backend};
  Library() {
    if (bass.BASS_Init(platform::kDefaultDevice, 44100, 0, nullptr, nullptr) == 0) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Library* library = new Library;  // one output for the whole run
  platform::MusicLibrary& bass = library->bass;
  if (size == 0) return 0;

  const uint32_t music = bass.BASS_MusicLoad(true, data, 0, static_cast<uint32_t>(size), kJukeboxFlags, 0);
  if (music == 0) {
    if (bass.LastLoadError().empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const uint64_t bytes = bass.BASS_MusicGetLength(music, true);
  bass.BASS_ChannelBytes2Seconds(music, bytes);
  const char* name = bass.BASS_MusicGetName(music);
  if (name == nullptr) std::abort();
  volatile std::size_t name_length = std::strlen(name);
  (void)name_length;

  bass.BASS_ChannelPlay(music, true);
  static int16_t stereo[kMixedFrames * 2];
  bass.render(stereo, kMixedFrames);
  bass.BASS_ChannelStop(music);
  bass.BASS_ChannelPlay(music, false);
  bass.render(stereo, 256);
  if (!bass.BASS_MusicFree(music)) std::abort();
  return 0;
}
