/*
 * Opens the SDL output and carries device changes to it across threads. WatchEvents may run on any
 * thread that pushes an event, so it only queues under the mutex; update() later drains the queue
 * and drives the output, first with the device events, then with its timed work.
 */
#include "platform/sdl/sdl_audio.h"

#include <utility>

#include "platform/sdl/sdl_audio_output.h"
#include "platform/system/tracked_output.h"

namespace platform {

SdlAudio::SdlAudio(AudioDevices& devices, Uint16 buffer_frames) : devices_(devices), buffer_frames_(buffer_frames) {
  SDL_AddEventWatch(&SdlAudio::WatchEvents, this);
}

SdlAudio::~SdlAudio() {
  SDL_DelEventWatch(&SdlAudio::WatchEvents, this);
  if (subsystem_held_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SDLCALL SdlAudio::WatchEvents(void* self, SDL_Event* event) {
  // Only playback devices concern the reader.
  const bool device_event = event->type == SDL_AUDIODEVICEADDED || event->type == SDL_AUDIODEVICEREMOVED;
  if (device_event && event->adevice.iscapture == 0) {
    auto& audio = *static_cast<SdlAudio*>(self);
    const std::lock_guard<std::mutex> lock(audio.mutex_);
    audio.device_events_.push_back(event->adevice);
  }
  return 0;  // ignored for a watch
}

std::unique_ptr<AudioOutput> SdlAudio::open_audio(int rate, AudioSource& source) {
  if (!subsystem_held_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    subsystem_held_ = true;
  }
  std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(rate, source, devices_, buffer_frames_);
  if (!output) return nullptr;
  return std::make_unique<TrackedOutput<SdlAudioOutput>>(output_, std::move(output));
}

void SdlAudio::update(uint32_t now_ms) {
  std::vector<SDL_AudioDeviceEvent> events;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Taken out in one swap so the mutex is free while the output opens or closes devices: SDL may
    // report a device during that, and WatchEvents would then lock the same mutex.
    events.swap(device_events_);
  }
  // The queue is already emptied here, so events from before an output was opened never reach it.
  if (output_ == nullptr) return;
  for (const SDL_AudioDeviceEvent& e : events) {
    if (e.type == SDL_AUDIODEVICEREMOVED) {
      output_->DeviceRemoved(e.which, now_ms);
    } else {
      output_->DeviceAdded(now_ms);
    }
  }
  output_->Retry(now_ms);
  output_->FollowSource(now_ms);
}

uint32_t SdlAudio::MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) {
  return output_ != nullptr ? output_->MillisecondsToNextUpdate(now_ms, cap) : cap;
}

}  // namespace platform
