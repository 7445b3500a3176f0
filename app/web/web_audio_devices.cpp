#include "app/web/web_audio_devices.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <utility>

// When SDL's AudioContext is not yet running: calls
// quorvel_audio_started(device) once it runs, and answers 1; otherwise 0.
// The device cancels the wait if it closes first.
EM_JS(int, quorvel_audio_wait, (void* device), {
  const audio = Module.SDL2 && Module.SDL2.audioContext;
  if (!audio || audio.state === "running") return 0;
  const waits = Module.quorvelAudioWaits || (Module.quorvelAudioWaits = new Map());
  const started = function () {
    if (audio.state !== "running") return;
    audio.removeEventListener("statechange", started);
    waits.delete(device);
    // Until the context's first call SDL's stand-in timer would go on
    // calling the callback into the buffer it throws away: it ends now.
    const sdl = Module.SDL2.audio;
    if (sdl && sdl.silenceTimer !== undefined) {
      clearInterval(sdl.silenceTimer);
      sdl.silenceTimer = undefined;
    }
    _quorvel_audio_started(device);
  };
  waits.set(device, function () { audio.removeEventListener("statechange", started); });
  audio.addEventListener("statechange", started);
  return 1;
});

EM_JS(void, quorvel_audio_cancel_wait, (void* device), {
  const waits = Module.quorvelAudioWaits;
  if (waits && waits.has(device)) {
    waits.get(device)();
    waits.delete(device);
  }
});

namespace {

class WebPlaybackDevice : public platform::AudioDevice {
 public:
  explicit WebPlaybackDevice(std::unique_ptr<platform::AudioDevice> sdl) : sdl_(std::move(sdl)) {}
  ~WebPlaybackDevice() override { quorvel_audio_cancel_wait(this); }
  WebPlaybackDevice(const WebPlaybackDevice&) = delete;
  WebPlaybackDevice& operator=(const WebPlaybackDevice&) = delete;

  SDL_AudioDeviceID id() const override { return sdl_->id(); }
  void Unpause() override {
    if (!quorvel_audio_wait(this)) sdl_->Unpause();
  }
  void Started() { sdl_->Unpause(); }

 private:
  std::unique_ptr<platform::AudioDevice> sdl_;
};

class WebDevices : public platform::AudioDevices {
 public:
  std::unique_ptr<platform::AudioDevice> OpenDefault(const SDL_AudioSpec& wanted) override {
    std::unique_ptr<platform::AudioDevice> sdl = platform::SdlAudioDevices().OpenDefault(wanted);
    if (!sdl) return nullptr;
    return std::make_unique<WebPlaybackDevice>(std::move(sdl));
  }
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_audio_started(void* device) {
  static_cast<WebPlaybackDevice*>(device)->Started();
}

platform::AudioDevices& WebAudioDevices() {
  static WebDevices devices;
  return devices;
}
