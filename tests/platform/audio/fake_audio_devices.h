#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_audio_devices.h"

namespace quorvel_test {

// Playback devices that a test opens, plays and takes away by hand, as SDL
// would: a device's thread is the test calling pull(); a lost device goes on
// pulling into nowhere, as SDL's do, until it is closed.
class FakeAudioDevices : public platform::AudioDevices {
 public:
  struct Record {
    SDL_AudioDeviceID id;
    SDL_AudioSpec format;
    bool paused = true;
    bool closed = false;
    bool lost = false;
  };

  // Whether a device can be opened now.
  bool available = true;
  // Every device opened, in order; ids count from 1.
  std::vector<Record> opened;
  int attempts = 0;

  std::unique_ptr<platform::AudioDevice> OpenDefault(const SDL_AudioSpec& wanted) override {
    ++attempts;
    if (!available) return nullptr;
    const auto id = static_cast<SDL_AudioDeviceID>(opened.size() + 1);
    opened.push_back({id, wanted});
    return std::make_unique<Device>(*this, id);
  }

  Record& device(SDL_AudioDeviceID id) { return opened.at(id - 1); }

  // The device disappears; the test then tells the output, as SDL's event would.
  void lose(SDL_AudioDeviceID id) { device(id).lost = true; }

  // The devices still open.
  std::vector<SDL_AudioDeviceID> open_ids() const {
    std::vector<SDL_AudioDeviceID> ids;
    for (const Record& r : opened) {
      if (!r.closed) ids.push_back(r.id);
    }
    return ids;
  }

  // One call of `id`'s callback for `frames` frames of 16-bit stereo, unless
  // the device is closed or paused; what is heard of them, which is nothing
  // when the device is lost.
  std::vector<int16_t> pull(SDL_AudioDeviceID id, int frames) {
    Record& r = device(id);
    if (r.closed || r.paused) return {};
    std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
    r.format.callback(r.format.userdata, reinterpret_cast<Uint8*>(samples.data()),
                    static_cast<int>(samples.size() * sizeof(int16_t)));
    if (r.lost) return {};
    return samples;
  }

 private:
  class Device : public platform::AudioDevice {
   public:
    Device(FakeAudioDevices& devices, SDL_AudioDeviceID id) : devices_(devices), id_(id) {}
    ~Device() override { devices_.device(id_).closed = true; }
    SDL_AudioDeviceID id() const override { return id_; }
    void Unpause() override { devices_.device(id_).paused = false; }

   private:
    FakeAudioDevices& devices_;
    SDL_AudioDeviceID id_;
  };
};

}  // namespace quorvel_test
