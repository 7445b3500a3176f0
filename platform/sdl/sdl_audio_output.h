#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <SDL.h>

#include "platform/sdl/sdl_audio_devices.h"
#include "platform/system/audio_output.h"

namespace platform {

// The default playback device, pulling 16-bit stereo from an AudioSource on
// the device's thread. SDL converts to whatever the device really takes, so
// the source always renders at the rate it was opened with.
//
// Devices come and go (headphones unplugged, a USB or Bluetooth device
// gone): when the device disappears, the default device as it is then takes
// its place and the source plays on from where it was. Until one can be
// opened the lost device is kept open: SDL goes on calling its callback at
// the device's pace into nowhere, so the music plays on silently in step
// with the jukebox's clock, and is heard again, at its place, once a device
// opens.
//
// A device that plays silence still costs the sound server and the machine
// a wake-up per buffer: a short while after its source has gone silent
// (nothing plays), the output closes its device, and opens the default
// device again as soon as the source plays; the source keeps its place, as
// nothing was pulled meanwhile. (A play while no device at all can be opened
// is heard once one opens, from where it started.)
//
// The device events and the loop's rounds reach the output through SdlAudio,
// on the UI thread, which is the only thread that calls its methods.
class SdlAudioOutput : public AudioOutput {
 public:
  // A lost output tries the default device again this often, for drivers
  // that do not report new devices.
  static constexpr uint32_t kRetryMs = 2000;
  // How long the source must stay silent before the device is closed: a
  // stop followed by a play within it keeps the device.
  static constexpr uint32_t kCloseWhenSilentMs = 1000;

  // The device's buffer: about 46 ms at 44100. A press is heard when what
  // the device and the sound server already hold has played: with this
  // buffer, 40 to 70 ms from a press of pause or stop to silence on
  // PulseAudio (3072 frames passed 100 ms). Each buffer costs the sound
  // server's requests and their wake-ups, which on PulseAudio cost more than
  // decoding the music: half this buffer took three times the processor
  // time while playing (see BENCHMARKS.md).
  static constexpr Uint16 kDeviceBufferFrames = 2048;

  // Nothing when SDL has no audio driver or device (SDL does not fall back to
  // silence). Starts pulling at once, `buffer_frames` at a time. `source`
  // and `devices` must outlive the output.
  static std::unique_ptr<SdlAudioOutput> Open(int rate, AudioSource& source,
                                              AudioDevices& devices = SdlAudioDevices(),
                                              Uint16 buffer_frames = kDeviceBufferFrames);
  // Closes the device, lost or not; returns once its thread has left the source.
  ~SdlAudioOutput() override = default;

  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  int sample_rate() const override { return format_.freq; }

  // SDL_AUDIODEVICEREMOVED for `device`, at tick `now_ms`: when it is this
  // output's, the default device takes its place, or the output is lost.
  void DeviceRemoved(SDL_AudioDeviceID device, uint32_t now_ms);
  // SDL_AUDIODEVICEADDED of a playback device: a lost output tries at once.
  void DeviceAdded(uint32_t now_ms);
  // Called now and then: a lost output tries again every kRetryMs.
  void Retry(uint32_t now_ms);
  // Called on every round of the event loop: closes the device once the
  // source has been silent for kCloseWhenSilentMs, and opens one again when
  // it plays.
  void FollowSource(uint32_t now_ms);
  // How long from `now_ms` until Retry or FollowSource acts unasked (the
  // next retry of a lost output, the close of a silent one), at most `cap`.
  uint32_t MillisecondsToNextUpdate(uint32_t now_ms, uint32_t cap) const;
  // The device has disappeared and no other has been opened yet.
  bool lost() const { return lost_; }
  // The device is closed because nothing plays.
  bool resting() const { return device_ == nullptr && !lost_; }

 private:
  SdlAudioOutput(AudioDevices& devices, const SDL_AudioSpec& format, std::unique_ptr<AudioDevice> device)
      : devices_(devices), format_(format), device_(std::move(device)) {}

  static void SDLCALL Pull(void* source, Uint8* stream, int bytes);
  // Tries the default device in place of the lost one.
  void TryDefaultDevice(uint32_t now_ms);

  AudioDevices& devices_;
  const SDL_AudioSpec format_;
  std::unique_ptr<AudioDevice> device_;
  bool lost_ = false;
  uint32_t last_try_ms_ = 0;
  // When the source was first found silent, while it stays so.
  std::optional<uint32_t> silent_since_ms_;
};

}  // namespace platform
