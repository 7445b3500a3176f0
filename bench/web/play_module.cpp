// The baseline of the web reader's speed figures: a page that only plays one
// module through libopenmpt and SDL's audio, built as the reader is, with the
// jukebox's render settings and the reader's sound buffer.
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <libopenmpt/libopenmpt.hpp>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr Uint16 kDeviceBufferFrames = 1024;

std::unique_ptr<openmpt::module>& Module() {
  static std::unique_ptr<openmpt::module> module;
  return module;
}

void Pull(void* /*userdata*/, Uint8* stream, int length) {
  auto* out = reinterpret_cast<int16_t*>(stream);
  const size_t frames = static_cast<size_t>(length) / 4;
  const size_t got = Module() ? Module()->read_interleaved_stereo(kRate, frames, out) : 0;
  std::memset(out + got * 2, 0, (frames - got) * 4);
}

SDL_AudioDeviceID& Device() {
  static SDL_AudioDeviceID device = 0;
  return device;
}

}  // namespace

extern "C" {

// Plays the module of `size` bytes at `data` (from malloc; taken over).
EMSCRIPTEN_KEEPALIVE int play_module(uint8_t* data, int size) {
  std::vector<uint8_t> bytes(data, data + size);
  std::free(data);
  Module() = std::make_unique<openmpt::module>(bytes);
  Module()->ctl_set_text("play.at_end", "stop");
  Module()->ctl_set_integer("dither", 0);
  Module()->set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, 1);
  Module()->set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH, -1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kDeviceBufferFrames;
  wanted.callback = &Pull;
  SDL_AudioSpec got{};
  Device() = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (Device() == 0) return 0;
  SDL_PauseAudioDevice(Device(), 0);
  return 1;
}

// Stops as the reader's stop button does: the device closes.
EMSCRIPTEN_KEEPALIVE void stop_module() {
  if (Device() != 0) SDL_CloseAudioDevice(Device());
  Device() = 0;
}

}  // extern "C"

int main() { return 0; }
