#include "tools/check/module_checks.h"

#include <memory>

#include "jukebox/music_loading.h"
#include "platform/audio/music_library.h"
#include "platform/headless/headless_backend.h"

namespace check {

namespace {

// A music library on an output that never plays: loading only needs one open.
struct QuietLibrary {
  platform::HeadlessBackend backend;
  platform::MusicLibrary bass{backend};
  bool opened = jukebox::OpenMusicOutput(bass);
};

}  // namespace

std::function<void(ModuleJob&)> ModuleLoader() {
  auto library = std::make_shared<QuietLibrary>();
  return [library](ModuleJob& job) {
    platform::MusicLibrary& bass = library->bass;
    const uint32_t music = jukebox::LoadMusic(bass, job.path);
    job.loads = music != 0;
    if (!job.loads) {
      job.error = bass.LastLoadError();
      return;
    }
    const char* title = bass.BASS_MusicGetName(music);
    job.title = title != nullptr ? title : "";
    job.play_time_ms = jukebox::PlayTimeMs(bass, music);
    bass.BASS_MusicFree(music);
  };
}

}  // namespace check
