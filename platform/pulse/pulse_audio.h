#pragma once

#include <cstdint>
#include <memory>

#include "platform/pulse/pulse_connection.h"
#include "platform/system/audio_system.h"

namespace platform {

class PulseAudioOutput;

// The machine's sound through a PulseAudio server (or PipeWire's server of
// its protocol): one connection for the run, and the output open_audio
// hands out, a large-buffered stream whose presses are heard at once
// (PulseAudioOutput).
class PulseAudio : public AudioOutputs {
 public:
  // Nothing when no server answers now: the machine's sound is then SDL's.
  static std::unique_ptr<PulseAudio> Connect();
  ~PulseAudio() override;
  PulseAudio(const PulseAudio&) = delete;
  PulseAudio& operator=(const PulseAudio&) = delete;

  std::unique_ptr<AudioOutput> open_audio(int rate, AudioSource& source) override;
  void update(uint32_t now_ms) override;
  uint32_t MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) override;

 private:
  explicit PulseAudio(std::unique_ptr<PulseConnection> connection);

  std::unique_ptr<PulseConnection> connection_;
  // The output open_audio handed out, while it is open.
  PulseAudioOutput* output_ = nullptr;
  uint32_t now_ms_ = 0;  // as of the last round
};

}  // namespace platform
