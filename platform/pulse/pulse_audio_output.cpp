#include "platform/pulse/pulse_audio_output.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kChannels = 2;
constexpr std::size_t kBytesPerFrame = kChannels * sizeof(int16_t);
// Written to the stream at most this many frames at a time: one block of
// libpulse's memory pool (64 KiB).
constexpr std::size_t kWriteFrames = 16384;
// What `pactl list sink-inputs` shows as the stream's media.name: the way to
// tell this output from SDL's.
constexpr char kStreamName[] = "Music (large buffer)";
// The stream holds this many times its buffer at most; the frames written
// are kept as far back.
constexpr std::size_t kKeptBuffers = 3;
// While a connection or a stream is on its way, the loop looks this often.
constexpr uint32_t kAttemptPollMs = 20;
// Playing silently catches up at most this much at once (a suspended
// machine does not make the music race through its tracks).
constexpr uint32_t kMostSilentMs = 5000;
constexpr int kNoWaitingWriter = 0;

void Forget(pa_operation* operation) {
  if (operation != nullptr) pa_operation_unref(operation);
}

}  // namespace

PulseAudioOutput::PulseAudioOutput(PulseConnection& connection, int rate, AudioSource& source)
    : connection_(connection),
      rate_(rate),
      source_(source),
      written_(FramesOf(kBufferMs) * kKeptBuffers),
      unheard_(kWriteFrames * kChannels) {}

std::unique_ptr<PulseAudioOutput> PulseAudioOutput::Open(PulseConnection& connection, int rate, AudioSource& source,
                                                         uint32_t now_ms) {
  if (rate <= 0) return nullptr;
  std::unique_ptr<PulseAudioOutput> output(new PulseAudioOutput(connection, rate, source));
  PulseLock lock(connection.loop());
  output->course_ = source.changes();
  output->StartStream();
  while (output->stream_ != nullptr && pa_stream_get_state(output->stream_) == PA_STREAM_CREATING) connection.Wait();
  if (output->stream_ == nullptr || pa_stream_get_state(output->stream_) != PA_STREAM_READY) {
    output->Lose(now_ms);
  } else if (!source.silent()) {
    output->Play();
  }
  return output;
}

PulseAudioOutput::~PulseAudioOutput() {
  PulseLock lock(connection_.loop());
  DropStream();
}

void PulseAudioOutput::Update(uint32_t now_ms) {
  const uint64_t changes = source_.changes();
  const bool silent = source_.silent();
  PulseLock lock(connection_.loop());
  if (!lost_ && (connection_.gone() || stream_ == nullptr || !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)))) {
    Lose(now_ms);
  }
  if (lost_) {
    if (silent) {
      paced_ms_ = now_ms;
    } else {
      PlaySilently(now_ms);
    }
    course_ = changes;
    TryAgain(now_ms);
    if (!lost_ && !silent) Play();
    return;
  }
  if (changes != course_) {
    // A press: what the stream holds no longer stands. The frames unheard
    // are kept, in case this was a pause and a resume follows.
    if (playing_) Halt(true);
    course_ = changes;
    silent_since_ms_.reset();
    if (!silent && stream_ != nullptr) Play();
    return;
  }
  if (!playing_ || !silent) {
    silent_since_ms_.reset();
    return;
  }
  // The music played to its end by itself: the stream plays out what it
  // holds, then rests.
  if (!silent_since_ms_) {
    silent_since_ms_ = now_ms;
  } else if (now_ms - *silent_since_ms_ >= kCloseWhenSilentMs + kBufferMs) {
    Halt(false);
    silent_since_ms_.reset();
  }
}

uint32_t PulseAudioOutput::MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) const {
  const auto until = [now_ms, cap](uint32_t since, uint32_t period) {
    const uint32_t passed = now_ms - since;
    return passed >= period ? 0 : std::min(cap, period - passed);
  };
  if (lost_) {
    PulseLock lock(connection_.loop());
    const bool connecting = !connection_.gone() && connection_.ready_context() == nullptr;
    const bool starting = stream_ != nullptr && pa_stream_get_state(stream_) == PA_STREAM_CREATING;
    return connecting || starting ? std::min(cap, kAttemptPollMs) : until(last_try_ms_, kRetryMs);
  }
  if (silent_since_ms_) return until(*silent_since_ms_, kCloseWhenSilentMs + kBufferMs);
  return cap;
}

void PulseAudioOutput::StartStream() {
  pa_context* context = connection_.ready_context();
  if (context == nullptr) return;
  const pa_sample_spec sample_format{PA_SAMPLE_S16NE, static_cast<uint32_t>(rate_), kChannels};
  pa_proplist* properties = pa_proplist_new();
  pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
  stream_ = pa_stream_new_with_proplist(context, kStreamName, &sample_format, nullptr, properties);
  pa_proplist_free(properties);
  if (stream_ == nullptr) return;
  pa_stream_set_state_callback(stream_, &PulseAudioOutput::OnSignal, this);
  pa_stream_set_write_callback(stream_, &PulseAudioOutput::OnWritable, this);
  const auto bytes = [this](uint32_t ms) { return static_cast<uint32_t>(FramesOf(ms) * kBytesPerFrame); };
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<uint32_t>(-1);
  buffer.tlength = bytes(kBufferMs);
  // It starts playing as soon as a request's worth is there; the output
  // always writes the whole buffer before it uncorks.
  buffer.prebuf = bytes(kRequestMs);
  buffer.minreq = bytes(kRequestMs);
  buffer.fragsize = static_cast<uint32_t>(-1);
  playing_ = false;
  written_.Restart(0);
  kept_ = {};
  replay_ = {};
  if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_START_CORKED, nullptr, nullptr) < 0) {
    DropStream();
  }
}

void PulseAudioOutput::DropStream() {
  playing_ = false;
  if (stream_ == nullptr) return;
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_set_write_callback(stream_, nullptr, nullptr);
  if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
}

void PulseAudioOutput::Lose(uint32_t now_ms) {
  // What the stream held unheard is lost with it; the music plays on from
  // where the source stands.
  DropStream();
  lost_ = true;
  last_try_ms_ = now_ms;
  paced_ms_ = now_ms;
  silent_since_ms_.reset();
  kept_ = {};
  replay_ = {};
}

void PulseAudioOutput::TryAgain(uint32_t now_ms) {
  const bool due = now_ms - last_try_ms_ >= kRetryMs;
  if (connection_.gone()) {
    if (due) {
      last_try_ms_ = now_ms;
      connection_.Reconnect();
      stream_due_ = true;
    }
    return;
  }
  if (connection_.ready_context() == nullptr) return;  // on its way
  if (stream_ == nullptr) {
    if (due || stream_due_) {
      last_try_ms_ = now_ms;
      stream_due_ = false;
      StartStream();
    }
    return;
  }
  switch (pa_stream_get_state(stream_)) {
    case PA_STREAM_READY:
      lost_ = false;
      break;
    case PA_STREAM_UNCONNECTED:
    case PA_STREAM_CREATING:
      break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
      DropStream();  // no device to play on yet
      break;
  }
}

void PulseAudioOutput::Halt(bool keep) {
  playing_ = false;  // the write callback writes nothing from here on
  // Corked, the server stops taking from the stream and takes back what its
  // device had not played yet, so the read index is the frame heard last;
  // the flush then drops everything after it. The server answers in order:
  // the timing asked last tells where the stream stands after both.
  Forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
  Forget(pa_stream_flush(stream_, nullptr, nullptr));
  Finish(pa_stream_update_timing_info(stream_, &PulseAudioOutput::OnDone, this));
  kept_ = {};
  const pa_timing_info* timing =
      PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)) ? pa_stream_get_timing_info(stream_) : nullptr;
  if (timing == nullptr || timing->read_index_corrupt || timing->write_index_corrupt || timing->read_index < 0 ||
      timing->write_index < 0) {
    // Where the stream stands is unknown: a stream started afresh knows.
    DropStream();
    return;
  }
  const uint64_t heard = static_cast<uint64_t>(timing->read_index) / kBytesPerFrame;
  if (keep) {
    kept_ = written_.Unheard(heard, course_);
    // A replay cut short goes on right after what it wrote.
    if ((!kept_.empty() || heard == written_.end()) && replayed_ < replay_.frames()) {
      kept_.stereo.insert(kept_.stereo.end(), replay_.stereo.begin() + static_cast<std::ptrdiff_t>(replayed_ * kChannels),
                          replay_.stereo.end());
    }
  }
  replay_ = {};
  replayed_ = 0;
  written_.Restart(static_cast<uint64_t>(timing->write_index) / kBytesPerFrame);
}

void PulseAudioOutput::Play() {
  if (!kept_.empty() && source_.goes_on_from(kept_.changes)) {
    replay_ = std::move(kept_);
    replay_.changes = course_;
    replayed_ = 0;
  }
  kept_ = {};
  playing_ = true;
  // Written before the stream plays, so that it starts with a full buffer.
  Fill(FramesOf(kBufferMs));
  Forget(pa_stream_cork(stream_, 0, nullptr, nullptr));
}

void PulseAudioOutput::Fill(std::size_t frames) {
  while (frames > 0) {
    std::size_t bytes = std::min(frames, kWriteFrames) * kBytesPerFrame;
    void* data = nullptr;
    if (pa_stream_begin_write(stream_, &data, &bytes) < 0 || data == nullptr) return;
    const std::size_t count = std::min(bytes / kBytesPerFrame, frames);
    if (count == 0) {
      pa_stream_cancel_write(stream_);
      return;
    }
    auto* stereo = static_cast<int16_t*>(data);
    const std::size_t again = std::min(count, replay_.frames() - replayed_);
    std::copy_n(replay_.stereo.begin() + static_cast<std::ptrdiff_t>(replayed_ * kChannels), again * kChannels, stereo);
    written_.Write(stereo, again, course_);
    replayed_ += again;
    if (count > again) {
      int16_t* fresh = stereo + again * kChannels;
      source_.render(fresh, count - again);
      written_.Write(fresh, count - again, source_.last_render_changes());
    }
    if (pa_stream_write(stream_, data, count * kBytesPerFrame, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
    frames -= count;
  }
}

void PulseAudioOutput::PlaySilently(uint32_t now_ms) {
  std::size_t frames = FramesOf(std::min(now_ms - paced_ms_, kMostSilentMs));
  paced_ms_ = now_ms;
  while (frames > 0) {
    const std::size_t step = std::min(frames, kWriteFrames);
    source_.render(unheard_.data(), step);
    frames -= step;
  }
}

void PulseAudioOutput::Finish(pa_operation* operation) {
  if (operation == nullptr) return;
  while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) connection_.Wait();
  pa_operation_unref(operation);
}

void PulseAudioOutput::OnWritable(pa_stream* /*stream*/, std::size_t bytes, void* self) {
  auto& output = *static_cast<PulseAudioOutput*>(self);
  if (output.playing_) output.Fill(bytes / kBytesPerFrame);
}

void PulseAudioOutput::OnSignal(pa_stream* /*stream*/, void* self) {
  pa_threaded_mainloop_signal(static_cast<PulseAudioOutput*>(self)->connection_.loop(), kNoWaitingWriter);
}

void PulseAudioOutput::OnDone(pa_stream* stream, int /*success*/, void* self) { OnSignal(stream, self); }

}  // namespace platform
