// A PulseAudio client that pauses and resumes as the reader's own output
// does, playing frames that carry their own number, so that a recording of
// the sink tells exactly which frame it holds where. monitor_seam.py runs it
// on the test's sound server and compares.
//
// The stream has the output's buffer (a second, requests and prebuffering of
// a quarter), starts corked, is filled and uncorked; each pause corks,
// flushes and asks for the timing, whose read index is the frame played
// last; each resume writes again from there and uncorks. One line a pause on
// the standard output: "<read index> <sink latency in microseconds>".
//
//   monitor_seam <pauses>
#include <pulse/pulseaudio.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

constexpr uint32_t kRate = 44100;
constexpr std::size_t kBytesPerFrame = 4;
constexpr std::size_t kWriteFrames = 16384;
// A frame's number, written as two samples that are never silent.
constexpr int64_t kLowSpan = 30000;
constexpr int64_t kOffset = 100;
constexpr int kNoWaitingWriter = 0;

struct Probe {
  pa_threaded_mainloop* loop = nullptr;
  pa_stream* stream = nullptr;
  uint64_t next_frame = 0;
  bool playing = false;
};

Probe probe;

void Signal() { pa_threaded_mainloop_signal(probe.loop, kNoWaitingWriter); }

void Fill(std::size_t frames) {
  while (frames > 0) {
    std::size_t bytes = std::min(frames, kWriteFrames) * kBytesPerFrame;
    void* data = nullptr;
    if (pa_stream_begin_write(probe.stream, &data, &bytes) < 0 || data == nullptr) return;
    const std::size_t count = bytes / kBytesPerFrame;
    auto* stereo = static_cast<int16_t*>(data);
    for (std::size_t i = 0; i < count; ++i) {
      const int64_t number = static_cast<int64_t>(probe.next_frame + i);
      stereo[2 * i] = static_cast<int16_t>(number % kLowSpan + kOffset);
      stereo[2 * i + 1] = static_cast<int16_t>(number / kLowSpan + kOffset);
    }
    pa_stream_write(probe.stream, data, count * kBytesPerFrame, nullptr, 0, PA_SEEK_RELATIVE);
    probe.next_frame += count;
    frames -= count;
  }
}

void Finish(pa_operation* operation) {
  while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(probe.loop);
  pa_operation_unref(operation);
}

void Uncork() {
  probe.playing = true;
  Fill(kRate);
  pa_operation_unref(pa_stream_cork(probe.stream, 0, nullptr, nullptr));
}

// Unlocked while it sleeps, so that the loop's thread keeps the stream fed.
void SleepMs(pa_threaded_mainloop* loop, int ms) {
  pa_threaded_mainloop_unlock(loop);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  pa_threaded_mainloop_lock(loop);
}

}  // namespace

int main(int argc, char** argv) {
  const int pauses = argc > 1 ? std::atoi(argv[1]) : 20;
  probe.loop = pa_threaded_mainloop_new();
  pa_threaded_mainloop_start(probe.loop);
  pa_threaded_mainloop_lock(probe.loop);
  pa_context* context = pa_context_new(pa_threaded_mainloop_get_api(probe.loop), "monitor seam");
  pa_context_set_state_callback(context, [](pa_context*, void*) { Signal(); }, nullptr);
  pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
  while (pa_context_get_state(context) != PA_CONTEXT_READY) {
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) {
      std::fprintf(stderr, "no sound server\n");
      return 1;
    }
    pa_threaded_mainloop_wait(probe.loop);
  }
  const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 2};
  probe.stream = pa_stream_new(context, "monitor seam", &format, nullptr);
  pa_stream_set_state_callback(probe.stream, [](pa_stream*, void*) { Signal(); }, nullptr);
  pa_stream_set_write_callback(
      probe.stream, [](pa_stream*, std::size_t bytes, void*) { if (probe.playing) Fill(bytes / kBytesPerFrame); },
      nullptr);
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<uint32_t>(-1);
  buffer.tlength = kRate * kBytesPerFrame;
  buffer.prebuf = buffer.minreq = kRate * kBytesPerFrame / 4;
  buffer.fragsize = static_cast<uint32_t>(-1);
  pa_stream_connect_playback(probe.stream, nullptr, &buffer, PA_STREAM_START_CORKED, nullptr, nullptr);
  while (pa_stream_get_state(probe.stream) != PA_STREAM_READY) pa_threaded_mainloop_wait(probe.loop);

  std::mt19937 random(1);
  Uncork();
  for (int i = 0; i < pauses; ++i) {
    // Paused anywhere in the sink's mixing, not on its rhythm.
    SleepMs(probe.loop, 1500 + static_cast<int>(random() % 500));
    probe.playing = false;
    pa_operation_unref(pa_stream_cork(probe.stream, 1, nullptr, nullptr));
    pa_operation_unref(pa_stream_flush(probe.stream, nullptr, nullptr));
    Finish(pa_stream_update_timing_info(probe.stream, [](pa_stream*, int, void*) { Signal(); }, nullptr));
    const pa_timing_info* timing = pa_stream_get_timing_info(probe.stream);
    const auto heard = static_cast<uint64_t>(timing->read_index) / kBytesPerFrame;
    std::printf("%llu %llu\n", static_cast<unsigned long long>(heard),
                static_cast<unsigned long long>(timing->sink_usec));
    std::fflush(stdout);
    SleepMs(probe.loop, 700);
    probe.next_frame = heard;
    Uncork();
  }
  SleepMs(probe.loop, 1000);
  pa_threaded_mainloop_unlock(probe.loop);
  pa_threaded_mainloop_stop(probe.loop);
  return 0;
}
