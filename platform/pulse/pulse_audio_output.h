#pragma once

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pulse/pulse_connection.h"
#include "platform/pulse/written_frames.h"
#include "platform/system/audio_output.h"

namespace platform {

// Music on a PulseAudio server's default device, through one stream that
// holds about a second: the reader writes to it in a few large writes a
// second, which costs it and the server far less than a small buffer's
// many requests. A press must still be heard at once: when the music
// changes course (a pause, a stop, a play, a resume, the next track), the
// stream is corked and flushed, so the server drops what it held, and the
// music that goes on is written to it afresh.
//
// At a pause the frames written but not yet heard are not lost: the
// stream's read index, once corked, is the frame the listener heard last,
// and the output keeps the frames it wrote from there (WrittenFrames). A
// resume plays them first, and the music goes on from the very sample
// where it was paused; the source itself had rendered up to their end. On
// a stop, a play or a next they are dropped.
//
// The server moves the stream itself when devices come and go. When the
// stream is lost (no device left, the server gone), the music plays on
// silently, in step with the clock, and the output tries the server every
// kRetryMs; once a stream plays again the music is heard from where it is
// then. A stream that plays out a music's end by itself is corked a while
// after it went silent; a corked stream costs the server nothing.
//
// The UI thread calls its methods (through PulseAudio); libpulse's thread
// pulls from the source in the stream's write callback, under the loop's
// lock, which guards the stream and the frames kept.
class PulseAudioOutput : public AudioOutput {
 public:
  // How much music the stream holds, and how much it asks for at a time.
  static constexpr uint32_t kBufferMs = 1000;
  static constexpr uint32_t kRequestMs = 250;
  static constexpr uint32_t kRetryMs = 2000;
  // A music that ended by itself is corked this long after it went silent,
  // once the stream has played out what it held.
  static constexpr uint32_t kCloseWhenSilentMs = 1000;

  // A stream on `connection` at `rate` frames a second, corked until the
  // source plays; a lost output (trying again) when the server has no
  // device for it now. `connection` and `source` must outlive it.
  static std::unique_ptr<PulseAudioOutput> Open(PulseConnection& connection, int rate, AudioSource& source,
                                                uint32_t now_ms);
  // Ends the stream; returns once the loop's thread has left the source.
  ~PulseAudioOutput() override;
  PulseAudioOutput(const PulseAudioOutput&) = delete;
  PulseAudioOutput& operator=(const PulseAudioOutput&) = delete;

  int sample_rate() const override { return rate_; }

  // Every round of the event loop: follows the source's changes (cork and
  // flush, write afresh), rests a silent stream, tries a lost one again.
  void Update(uint32_t now_ms);
  // How long from `now_ms` until Update acts unasked, at most `cap`.
  uint32_t MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) const;
  bool lost() const { return lost_; }

 private:
  PulseAudioOutput(PulseConnection& connection, int rate, AudioSource& source);

  // Under the loop's lock, all of them.
  void StartStream();
  void DropStream();
  void Lose(uint32_t now_ms);
  void TryAgain(uint32_t now_ms);
  void Halt(bool keep);
  void Play();
  void Fill(std::size_t frames);
  void PlaySilently(uint32_t now_ms);
  // Waits for `operation` to finish, and lets it go.
  void Finish(pa_operation* operation);
  std::size_t FramesOf(uint32_t ms) const { return static_cast<std::size_t>(uint64_t{ms} * rate_ / 1000); }

  static void OnWritable(pa_stream* stream, std::size_t bytes, void* self);
  static void OnSignal(pa_stream* stream, void* self);
  static void OnDone(pa_stream* stream, int success, void* self);

  PulseConnection& connection_;
  const int rate_;
  AudioSource& source_;

  pa_stream* stream_ = nullptr;
  // Uncorked, and written to as the server asks.
  bool playing_ = false;
  // The source's changes() that the output last followed.
  uint64_t course_ = 0;
  WrittenFrames written_;
  // Unheard at a pause, until the music plays again.
  KeptFrames kept_;
  // Being played again, from `replayed_` on.
  KeptFrames replay_;
  std::size_t replayed_ = 0;

  // The UI thread's own.
  bool lost_ = false;
  bool stream_due_ = false;  // a connection came back: a stream at once
  uint32_t last_try_ms_ = 0;
  uint32_t paced_ms_ = 0;  // playing silently: the music's time is up to here
  std::optional<uint32_t> silent_since_ms_;
  std::vector<int16_t> unheard_;  // what plays silently goes here
};

}  // namespace platform
