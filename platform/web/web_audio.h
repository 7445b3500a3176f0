#pragma once

#include <cstdint>
#include <memory>

#include "platform/system/audio_system.h"
#include "platform/web/page_sound.h"
#include "platform/web/web_audio_output.h"

namespace platform {

// The music's way out in a web page: the page's own sound (WebAudioOutput).
// The browser follows the machine's sound devices itself.
class WebAudio : public AudioOutputs {
 public:
  // `page` must outlive this.
  explicit WebAudio(PageSound& page) : page_(page) {}

  std::unique_ptr<AudioOutput> open_audio(int rate, AudioSource& source) override;
  void update(uint32_t now_ms) override;
  uint32_t MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) override;

 private:
  PageSound& page_;
  // The output open_audio handed out, while it is open.
  WebAudioOutput* output_ = nullptr;
};

}  // namespace platform
