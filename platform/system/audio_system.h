#pragma once

#include <cstdint>
#include <memory>

#include "platform/system/audio_output.h"

namespace platform {

// Where music goes out: the machine's default sound output, which may come
// and go while the program runs.
class AudioOutputs {
 public:
  virtual ~AudioOutputs() = default;
  // Opens the default output at `rate` frames a second, pulling from `source`
  // (which must outlive the output). Nothing when no output can be opened.
  virtual std::unique_ptr<AudioOutput> open_audio(int rate, AudioSource& source) = 0;
  // Called by the event loop on every round, at tick `now_ms`: an open output
  // follows the sound devices that came or went since (the default device
  // takes a lost one's place), and may let its device go while its source
  // is silent. Nothing to do where devices never change.
  virtual void update(uint32_t /*now_ms*/) {}
  // How long from `now_ms` until update() has something to do by itself (a
  // silent output's device to let go, a lost one to try again), at most
  // `cap`: the event loop wakes for it then, not a round later.
  virtual uint32_t MillisecondsToNextUpdate(uint32_t /*now_ms*/, uint32_t cap) { return cap; }
};

}  // namespace platform
