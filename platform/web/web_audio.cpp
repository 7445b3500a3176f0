/*
 * Opens the page's sound as an audio output and passes the event loop's rounds on to it while
 * output_ is set.
 */
#include "platform/web/web_audio.h"

#include <utility>

#include "platform/system/tracked_output.h"

namespace platform {

std::unique_ptr<AudioOutput> WebAudio::open_audio(int rate, AudioSource& source) {
  std::unique_ptr<WebAudioOutput> output = WebAudioOutput::Open(page_, rate, source);
  if (!output) return nullptr;
  return std::make_unique<TrackedOutput<WebAudioOutput>>(output_, std::move(output));
}

void WebAudio::update(uint32_t now_ms) {
  if (output_ != nullptr) output_->Update(now_ms);
}

uint32_t WebAudio::MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) {
  // With no output nothing here falls due, so the caller may wait its full cap.
  return output_ != nullptr ? output_->MillisecondsToNextUpdate(now_ms, cap) : cap;
}

}  // namespace platform
