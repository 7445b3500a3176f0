#include "platform/sdl/sdl_audio_output.h"

#include <cstdint>

namespace platform {

namespace {

constexpr Uint8 kChannels = 2;
constexpr int kBytesPerFrame = kChannels * sizeof(int16_t);
// About 23 ms at 44100: short enough that play and pause answer at once, long
// enough that a busy UI thread does not starve the device.
constexpr Uint16 kDeviceBufferFrames = 1024;
constexpr int kNoFormatChanges = 0;  // SDL converts for us if the device differs
constexpr int kPlaybackDevice = 0;
constexpr int kUnpause = 0;

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int rate, AudioSource& source) {
  // The subsystem is counted by SDL, so taking it here and letting go in the
  // destructor leaves a backend that opened it too undisturbed.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;

  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kDeviceBufferFrames;
  wanted.callback = &SdlAudioOutput::Pull;
  wanted.userdata = &source;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, kPlaybackDevice, &wanted, &obtained, kNoFormatChanges);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(device, rate));
  SDL_PauseAudioDevice(device, kUnpause);  // devices open paused
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudioOutput::Pull(void* source, Uint8* stream, int bytes) {
  static_cast<AudioSource*>(source)->render(reinterpret_cast<int16_t*>(stream),
                                            static_cast<std::size_t>(bytes / kBytesPerFrame));
}

}  // namespace platform
