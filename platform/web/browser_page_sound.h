#pragma once

#include "platform/web/page_sound.h"

namespace platform {

// The page's sound, reached through Emscripten: an AudioContext at the
// music's rate and an AudioWorklet player, kept in Module.quorvelSound. The
// player's requests reach the listener through quorvel_sound_wanted.
class BrowserPageSound final : public PageSound {
 public:
  bool open(int rate, std::size_t ahead_frames, std::size_t request_frames, Listener& listener) override;
  void close() override;
  void queue(const int16_t* stereo, std::size_t frames) override;
  void play() override;
  void hold() override;
  void flush() override;
  void rest() override;
};

}  // namespace platform
