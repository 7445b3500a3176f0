/*
 * Gives each loader its own opened music library and fills in a ModuleJob from it; the returned
 * function shares ownership of that library, so it lives as long as any copy of the function.
 */
#include "tools/check/module_checks.h"

#include <memory>

#include "jukebox/music_loading.h"
#include "platform/audio/music_library.h"
#include "platform/headless/headless_backend.h"

namespace check {

namespace {

// A music library on an output that never plays: loading only needs one open.
struct QuietLibrary {
  explicit QuietLibrary(std::shared_ptr<const platform::MagazineSource> files) : magazine(std::move(files)) {}
  std::shared_ptr<const platform::MagazineSource> magazine;
  platform::HeadlessBackend backend;
  // Members initialise in declaration order, so the magazine and backend exist before the library
  // that is handed them.
  platform::MusicLibrary bass{backend, platform::kMusicLibraryVersion, *magazine};
  bool opened = jukebox::OpenMusicOutput(bass);
};

}  // namespace

std::function<void(ModuleJob&)> ModuleLoader(std::shared_ptr<const platform::MagazineSource> magazine) {
  auto library = std::make_shared<QuietLibrary>(std::move(magazine));
  return [library](ModuleJob& job) {
    platform::MusicLibrary& bass = library->bass;
    const uint32_t music = jukebox::LoadMusic(bass, job.path);
    job.loads = music != 0;
    if (!job.loads) {
      job.error = bass.LastLoadError();
      return;
    }
    // The title is copied into the job before BASS_MusicFree releases the module it came from.
    const char* title = bass.BASS_MusicGetName(music);
    job.title = title != nullptr ? title : "";
    job.play_time_ms = jukebox::PlayTimeMs(bass, music);
    bass.BASS_MusicFree(music);
  };
}

}  // namespace check
