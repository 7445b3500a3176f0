#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// What an audio output pulls its samples from. render() is called on the
// output's own thread (or, headless, on the thread that advances the virtual
// clock); it must fill `frames` frames of interleaved 16-bit stereo.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void render(int16_t* stereo, std::size_t frames) = 0;
  // Whether all it would render now is silence, and stays so until the UI
  // thread changes something (nothing plays). Asked on the UI thread; an
  // output may stop pulling then.
  virtual bool silent() { return false; }

  // An output that holds much more than it has played (a sound server's
  // large buffer) must drop it when the music changes course, and may keep
  // what it had not played at a pause, to play it first on the resume.
  //
  // How many times the UI thread has changed what render() gives (a music
  // played, paused, stopped, started again or freed); a music that plays to
  // its end does not count. Asked on any thread.
  virtual uint64_t changes() { return 0; }
  // The count of changes() that the last render() ran under; asked on the
  // thread that rendered, after render().
  virtual uint64_t last_render_changes() { return 0; }
  // Whether what render() gives from now on follows, without a gap or a
  // repeat, the frames it gave under the count `changes`: only pauses,
  // stops and resumes of the one music that played came since.
  virtual bool goes_on_from(uint64_t /*changes*/) { return false; }
};

// An open output device. It pulls from its source from opening until it is
// destroyed; destroying it closes the device and stops all pulling.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int sample_rate() const = 0;
};

}  // namespace platform
