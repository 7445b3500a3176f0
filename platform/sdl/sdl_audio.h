#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sdl/sdl_audio_devices.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/system/audio_system.h"

namespace platform {

// The machine's sound through SDL: the default output, which follows the
// playback devices as they come and go and rests its device while nothing
// plays. SDL reports devices in its one event
// queue, on whichever thread notices them; a watch on the queue keeps the
// sound devices' events here, and the event loop's round hands them to the
// open output on the UI thread. The window code never sees them as input.
class SdlAudio : public AudioOutputs {
 public:
  // `devices` (SDL's own unless a test gives others) must outlive this. An
  // output pulls `buffer_frames` at a time.
  explicit SdlAudio(AudioDevices& devices = SdlAudioDevices(),
                    Uint16 buffer_frames = SdlAudioOutput::kDeviceBufferFrames);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  std::unique_ptr<AudioOutput> open_audio(int rate, AudioSource& source) override;
  void update(uint32_t now_ms) override;
  uint32_t MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) override;

 private:
  static int SDLCALL WatchEvents(void* self, SDL_Event* event);

  AudioDevices& devices_;
  const Uint16 buffer_frames_;
  // SDL's audio subsystem, held from the first open to the end of the run:
  // SDL reports devices that come and go only while it is up.
  bool subsystem_held_ = false;
  // The output open_audio handed out, while it is open.
  SdlAudioOutput* output_ = nullptr;
  std::mutex mutex_;
  std::vector<SDL_AudioDeviceEvent> device_events_;  // guarded by mutex_
};

}  // namespace platform
