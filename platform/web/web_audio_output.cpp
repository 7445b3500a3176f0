#include "platform/web/web_audio_output.h"

#include <algorithm>

namespace platform {

WebAudioOutput::WebAudioOutput(PageSound& page, int rate, AudioSource& source)
    : page_(page), rate_(rate), source_(source) {}

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open(PageSound& page, int rate, AudioSource& source) {
  if (rate <= 0) return nullptr;
  std::unique_ptr<WebAudioOutput> output(new WebAudioOutput(page, rate, source));
  if (!page.open(rate, output->FramesOf(kAheadMs), output->FramesOf(kRequestMs), *output)) return nullptr;
  output->open_ = true;
  output->course_ = source.changes();
  if (!source.silent()) output->Play();
  return output;
}

WebAudioOutput::~WebAudioOutput() {
  if (open_) page_.close();
}

void WebAudioOutput::Update(uint32_t now_ms) {
  const uint64_t changes = source_.changes();
  const bool silent = source_.silent();
  if (changes != course_) {
    // A press: the player stops at once, keeping what it had not played
    // in case this was a pause and a resume follows.
    if (playing_) {
      page_.hold();
      playing_ = false;
      held_course_ = course_;
    }
    course_ = changes;
    silent_since_ms_.reset();
    if (!silent) Play();
  }
  if (!silent || resting_) {
    silent_since_ms_.reset();
    return;
  }
  if (!silent_since_ms_) silent_since_ms_ = now_ms;
  if (now_ms - *silent_since_ms_ >= RestAfterMs()) {
    if (playing_) {
      // Played out to its end: what the player holds is the music's silence.
      page_.hold();
      playing_ = false;
      held_course_.reset();
    }
    page_.rest();
    resting_ = true;
    silent_since_ms_.reset();
  }
}

uint32_t WebAudioOutput::MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) const {
  if (!silent_since_ms_) return cap;
  const uint32_t passed = now_ms - *silent_since_ms_;
  return passed >= RestAfterMs() ? 0 : std::min(cap, RestAfterMs() - passed);
}

void WebAudioOutput::Play() {
  if (!held_course_ || !source_.goes_on_from(*held_course_)) page_.flush();
  held_course_.reset();
  playing_ = true;
  resting_ = false;
  // The first piece at once, rather than when the player asks.
  FramesWanted(FramesOf(kRequestMs));
  page_.play();
}

void WebAudioOutput::FramesWanted(std::size_t frames) {
  if (!playing_) return;  // asked before the press reached the player
  frames = std::min(frames, FramesOf(kAheadMs));
  rendered_.resize(frames * 2);
  source_.render(rendered_.data(), frames);
  page_.queue(rendered_.data(), frames);
}

}  // namespace platform
