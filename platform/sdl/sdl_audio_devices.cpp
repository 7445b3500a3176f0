#include "platform/sdl/sdl_audio_devices.h"

namespace platform {

namespace {

constexpr int kNoFormatChanges = 0;  // SDL converts for us if the device differs
constexpr int kPlaybackDevice = 0;
constexpr int kUnpause = 0;

// An open SDL device, which holds SDL's audio subsystem while it is open: the
// subsystem is counted by SDL, so a backend that opened it too is undisturbed.
class SdlPlaybackDevice : public AudioDevice {
 public:
  explicit SdlPlaybackDevice(SDL_AudioDeviceID id) : id_(id) {}
  ~SdlPlaybackDevice() override {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlPlaybackDevice(const SdlPlaybackDevice&) = delete;
  SdlPlaybackDevice& operator=(const SdlPlaybackDevice&) = delete;

  SDL_AudioDeviceID id() const override { return id_; }
  void Unpause() override { SDL_PauseAudioDevice(id_, kUnpause); }

 private:
  const SDL_AudioDeviceID id_;
};

class SdlDefaultDevices : public AudioDevices {
 public:
  std::unique_ptr<AudioDevice> OpenDefault(const SDL_AudioSpec& wanted) override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec obtained{};
    // No name: the default device, which follows the system's choice.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, kPlaybackDevice, &wanted, &obtained, kNoFormatChanges);
    if (id == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    return std::make_unique<SdlPlaybackDevice>(id);
  }
};

}  // namespace

AudioDevices& SdlAudioDevices() {
  static SdlDefaultDevices devices;
  return devices;
}

}  // namespace platform
