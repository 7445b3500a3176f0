/*
 * Hands the event loop's rounds on to the output that is open over one PulseAudio connection, and
 * keeps each round's time so that open_audio can give it to a new output.
 */
#include "platform/pulse/pulse_audio.h"

#include <utility>

#include "platform/pulse/pulse_audio_output.h"
#include "platform/system/tracked_output.h"

namespace platform {

std::unique_ptr<PulseAudio> PulseAudio::Connect() {
  std::unique_ptr<PulseConnection> connection = PulseConnection::Connect();
  if (!connection) return nullptr;
  return std::unique_ptr<PulseAudio>(new PulseAudio(std::move(connection)));
}

PulseAudio::PulseAudio(std::unique_ptr<PulseConnection> connection) : connection_(std::move(connection)) {}

PulseAudio::~PulseAudio() = default;

std::unique_ptr<AudioOutput> PulseAudio::open_audio(int rate, AudioSource& source) {
  // Until the first update this time is 0.
  std::unique_ptr<PulseAudioOutput> output = PulseAudioOutput::Open(*connection_, rate, source, now_ms_);
  if (!output) return nullptr;
  return std::make_unique<TrackedOutput<PulseAudioOutput>>(output_, std::move(output));
}

void PulseAudio::update(uint32_t now_ms) {
  now_ms_ = now_ms;
  if (output_ != nullptr) output_->Update(now_ms);
}

uint32_t PulseAudio::MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) {
  // With no output open nothing here falls due, so the caller may wait its full cap.
  return output_ != nullptr ? output_->MillisecondsToNextUpdate(now_ms, cap) : cap;
}

}  // namespace platform
