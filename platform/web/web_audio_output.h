#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/system/audio_output.h"
#include "platform/web/page_sound.h"

namespace platform {

// Music in a web page. The page's player, on the browser's audio thread,
// holds about a second of music ahead, filled in a few large pieces a
// second: the program, on the page's main thread, may be busy that long (a
// large picture decoded, a long page opened, a machine under load) and the
// music plays on.
//
// A press must still be heard at once: when the music changes course (a
// pause, a stop, a play, a resume, the next track), the player stops at
// once and keeps what it held unplayed. A resume plays that first, and the
// music goes on from the very sample where it was paused (the source itself
// had rendered up to its end); anything else drops it, and the music that
// goes on is handed over afresh.
//
// A second after nothing plays (a pause, a stop, a music played out to its
// end), the page's audio rests and the browser lets its sound device go;
// the next play wakes it.
//
// Everything runs on the page's main thread: the loop's rounds and the
// player's requests for more.
class WebAudioOutput : public AudioOutput, private PageSound::Listener {
 public:
  // How much music the player holds ahead, and how much it asks for at a time.
  static constexpr uint32_t kAheadMs = 1000;
  static constexpr uint32_t kRequestMs = 250;
  // The page's audio rests this long after the music went silent; a music
  // that ended by itself first plays out what the player holds.
  static constexpr uint32_t kRestWhenSilentMs = 1000;

  // The page's sound opened at `rate` frames a second, playing at once
  // unless the source is silent; nothing where the page has no sound.
  // `page` and `source` must outlive the output.
  static std::unique_ptr<WebAudioOutput> Open(PageSound& page, int rate, AudioSource& source);
  // Ends the page's audio.
  ~WebAudioOutput() override;
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;

  int sample_rate() const override { return rate_; }

  // Every round of the event loop: follows the source's changes, rests the
  // page's audio once nothing plays.
  void Update(uint32_t now_ms);
  // How long from `now_ms` until Update acts unasked, at most `cap`.
  uint32_t MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) const;

 private:
  WebAudioOutput(PageSound& page, int rate, AudioSource& source);

  void FramesWanted(std::size_t frames) override;
  void Play();
  uint32_t RestAfterMs() const { return playing_ ? kRestWhenSilentMs + kAheadMs : kRestWhenSilentMs; }
  std::size_t FramesOf(uint32_t ms) const { return static_cast<std::size_t>(uint64_t{ms} * rate_ / 1000); }

  PageSound& page_;
  const int rate_;
  AudioSource& source_;

  bool open_ = false;
  // Handing the player frames as it asks.
  bool playing_ = false;
  // The source's changes() that the output last followed.
  uint64_t course_ = 0;
  // Stopped by a change: the count the player's unplayed frames were
  // rendered under, for a resume to go on from.
  std::optional<uint64_t> held_course_;
  bool resting_ = false;
  std::optional<uint32_t> silent_since_ms_;
  std::vector<int16_t> rendered_;
};

}  // namespace platform
