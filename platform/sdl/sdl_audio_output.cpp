#include "platform/sdl/sdl_audio_output.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

constexpr Uint8 kChannels = 2;
constexpr int kBytesPerFrame = kChannels * sizeof(int16_t);

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int rate, AudioSource& source, AudioDevices& devices,
                                                     Uint16 buffer_frames) {
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = buffer_frames;
  wanted.callback = &SdlAudioOutput::Pull;
  wanted.userdata = &source;
  std::unique_ptr<AudioDevice> device = devices.OpenDefault(wanted);
  if (!device) return nullptr;
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(devices, wanted, std::move(device)));
  output->device_->Unpause();
  return output;
}

void SdlAudioOutput::DeviceRemoved(SDL_AudioDeviceID device, uint32_t now_ms) {
  if (lost_ || device_ == nullptr || device != device_->id()) return;
  lost_ = true;
  TryDefaultDevice(now_ms);
}

void SdlAudioOutput::DeviceAdded(uint32_t now_ms) {
  if (lost_) TryDefaultDevice(now_ms);
}

void SdlAudioOutput::Retry(uint32_t now_ms) {
  if (lost_ && now_ms - last_try_ms_ >= kRetryMs) TryDefaultDevice(now_ms);
}

void SdlAudioOutput::FollowSource(uint32_t now_ms) {
  // A lost device keeps the music's time until the retries bring another.
  if (lost_) return;
  if (!static_cast<AudioSource*>(format_.userdata)->silent()) {
    silent_since_ms_.reset();
    if (device_ == nullptr) {
      // Played again: the default device as it is now. Without one, the
      // output is lost and the retries go on from here.
      lost_ = true;
      TryDefaultDevice(now_ms);
    }
    return;
  }
  if (device_ == nullptr) return;
  if (!silent_since_ms_) {
    silent_since_ms_ = now_ms;
  } else if (now_ms - *silent_since_ms_ >= kCloseWhenSilentMs) {
    device_.reset();
    silent_since_ms_.reset();
  }
}

uint32_t SdlAudioOutput::MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) const {
  const auto until = [now_ms, cap](uint32_t since, uint32_t period) {
    const uint32_t passed = now_ms - since;
    return passed >= period ? 0 : std::min(cap, period - passed);
  };
  if (lost_) return until(last_try_ms_, kRetryMs);
  if (device_ != nullptr && silent_since_ms_) return until(*silent_since_ms_, kCloseWhenSilentMs);
  return cap;
}

void SdlAudioOutput::TryDefaultDevice(uint32_t now_ms) {
  last_try_ms_ = now_ms;
  std::unique_ptr<AudioDevice> fresh = devices_.OpenDefault(format_);
  if (!fresh) return;
  // The lost device's thread still pulls: it must be gone before the new
  // device starts, so that the source is never pulled by two at once.
  device_.reset();
  device_ = std::move(fresh);
  device_->Unpause();
  lost_ = false;
}

void SDLCALL SdlAudioOutput::Pull(void* source, Uint8* stream, int bytes) {
  static_cast<AudioSource*>(source)->render(reinterpret_cast<int16_t*>(stream),
                                            static_cast<std::size_t>(bytes / kBytesPerFrame));
}

}  // namespace platform
