// The baseline of the web reader's speed figures: a page that only plays one
// module through libopenmpt and the page's player the reader uses, built as
// the reader is, with the jukebox's render settings.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <libopenmpt/libopenmpt.hpp>
#include <memory>
#include <vector>

#include "platform/system/audio_output.h"
#include "platform/web/browser_page_sound.h"
#include "platform/web/web_audio_output.h"

namespace {

constexpr int kRate = 44100;

class ModuleSource : public platform::AudioSource {
 public:
  explicit ModuleSource(const std::vector<uint8_t>& bytes) : module_(bytes) {
    module_.ctl_set_text("play.at_end", "stop");
    module_.ctl_set_integer("dither", 0);
    module_.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, 1);
    module_.set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH, -1);
  }
  void render(int16_t* stereo, std::size_t frames) override {
    const std::size_t got = module_.read_interleaved_stereo(kRate, frames, stereo);
    std::fill(stereo + got * 2, stereo + frames * 2, int16_t{0});
  }

 private:
  openmpt::module module_;
};

platform::BrowserPageSound page_sound;
std::unique_ptr<ModuleSource> source;
std::unique_ptr<platform::WebAudioOutput> output;

}  // namespace

extern "C" {

// Plays the module of `size` bytes at `data` (from malloc; taken over).
EMSCRIPTEN_KEEPALIVE int play_module(uint8_t* data, int size) {
  std::vector<uint8_t> bytes(data, data + size);
  std::free(data);
  source = std::make_unique<ModuleSource>(bytes);
  output = platform::WebAudioOutput::Open(page_sound, kRate, *source);
  return output ? 1 : 0;
}

// Stops as the reader's stop button does, and lets the sound go at once.
EMSCRIPTEN_KEEPALIVE void stop_module() { output.reset(); }

}  // extern "C"

int main() { return 0; }
