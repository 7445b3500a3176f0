// The SDL output when its sound device goes away (headphones unplugged, a USB
// or Bluetooth device gone) and when one comes back, on fake devices.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "counting_source.h"
#include "fake_audio_devices.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_audio_output.h"

namespace {

using platform::SdlAudioOutput;
using quorvel_test::CountingSource;
using quorvel_test::FakeAudioDevices;
using Ids = std::vector<SDL_AudioDeviceID>;

constexpr int kRate = 44100;
constexpr int kPull = 1024;  // frames a device takes at a time
constexpr uint32_t kNow = 5000;
constexpr SDL_AudioDeviceID kFirst = 1;
constexpr SDL_AudioDeviceID kSecond = 2;

// Whether `heard` is the counting source's stream from frame `first` on.
bool ContinuesFrom(const std::vector<int16_t>& heard, uint64_t first) {
  if (heard.empty()) return false;
  for (size_t i = 0; i < heard.size() / 2; ++i) {
    if (heard[2 * i] != CountingSource::Left(first + i) || heard[2 * i + 1] != CountingSource::Right(first + i)) {
      return false;
    }
  }
  return true;
}

TEST(AudioDeviceLoss, TheDefaultDeviceTakesOverAndTheStreamGoesOnWhereItWas) {
  FakeAudioDevices devices;
  CountingSource source;
  std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(kRate, source, devices);
  ASSERT_NE(output, nullptr);
  EXPECT_TRUE(ContinuesFrom(devices.pull(kFirst, kPull), 0));

  // Other devices coming and going, and an output that has its device, leave it be.
  output->DeviceRemoved(7, kNow);
  output->DeviceAdded(kNow);
  output->Retry(kNow + 10 * SdlAudioOutput::kRetryMs);
  EXPECT_EQ(devices.attempts, 1);
  EXPECT_EQ(devices.open_ids(), Ids{kFirst});

  devices.lose(kFirst);
  output->DeviceRemoved(kFirst, kNow);
  EXPECT_FALSE(output->lost());
  EXPECT_EQ(devices.open_ids(), Ids{kSecond});
  EXPECT_EQ(devices.device(kSecond).format.freq, kRate);
  EXPECT_EQ(devices.device(kSecond).format.format, AUDIO_S16SYS);
  EXPECT_EQ(output->sample_rate(), kRate);
  EXPECT_TRUE(ContinuesFrom(devices.pull(kSecond, kPull), kPull));
}

TEST(AudioDeviceLoss, WithoutADeviceTheStreamKeepsTimeSilentlyUntilOneAppears) {
  struct Way {
    const char* what;
    std::function<void(SdlAudioOutput&)> device_appears;
  } ways[] = {
      {"the system reports it", [](SdlAudioOutput& o) { o.DeviceAdded(kNow + 3 * SdlAudioOutput::kRetryMs / 2); }},
      {"the next retry finds it", [](SdlAudioOutput& o) { o.Retry(kNow + 2 * SdlAudioOutput::kRetryMs); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    FakeAudioDevices devices;
    CountingSource source;
    std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(kRate, source, devices);
    ASSERT_NE(output, nullptr);
    devices.pull(kFirst, kPull);

    devices.available = false;
    devices.lose(kFirst);
    output->DeviceRemoved(kFirst, kNow);
    EXPECT_TRUE(output->lost());
    // The lost device stays open and SDL goes on pulling it, into nowhere:
    // the music plays on silently in step with the track clock.
    EXPECT_EQ(devices.open_ids(), Ids{kFirst});
    EXPECT_TRUE(devices.pull(kFirst, kPull).empty());
    EXPECT_EQ(source.rendered.load(), 2u * kPull);

    // Retries come no sooner than their period, and fail without a word.
    const int attempts = devices.attempts;
    output->Retry(kNow + SdlAudioOutput::kRetryMs - 1);
    EXPECT_EQ(devices.attempts, attempts);
    output->Retry(kNow + SdlAudioOutput::kRetryMs);
    EXPECT_EQ(devices.attempts, attempts + 1);
    EXPECT_TRUE(output->lost());
    EXPECT_EQ(devices.open_ids(), Ids{kFirst});

    devices.available = true;
    way.device_appears(*output);
    EXPECT_FALSE(output->lost());
    EXPECT_EQ(devices.open_ids(), Ids{kSecond});
    EXPECT_TRUE(ContinuesFrom(devices.pull(kSecond, kPull), 2 * kPull));
  }
}

TEST(AudioDeviceLoss, AnOutputClosedWhileItsDeviceIsGoneClosesIt) {
  FakeAudioDevices devices;
  CountingSource source;
  std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(kRate, source, devices);
  ASSERT_NE(output, nullptr);
  devices.available = false;
  devices.lose(kFirst);
  output->DeviceRemoved(kFirst, kNow);
  output.reset();
  EXPECT_TRUE(devices.open_ids().empty());
  EXPECT_TRUE(devices.pull(kFirst, kPull).empty());
  EXPECT_EQ(source.rendered.load(), 0u);
}

}  // namespace

// SDL posts its device events on whichever thread notices them; the sound
// part takes them from SDL's queue itself and hands them to its open output
// on the loop's round.
TEST(AudioDeviceLoss, TheSoundPartFollowsSdlsDeviceEventsForTheOutputItOpened) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // D-Bus's own allocations go at SDL_Quit only when asked (SDL 2.30 on).
  SDL_SetHint(SDL_HINT_SHUTDOWN_DBUS_ON_QUIT, "1");
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  const auto post = [](Uint32 type, SDL_AudioDeviceID which, bool capture) {
    SDL_Event e{};
    e.adevice.type = type;
    e.adevice.which = which;
    e.adevice.iscapture = capture ? 1 : 0;
    SDL_PushEvent(&e);
  };
  FakeAudioDevices devices;
  CountingSource source;
  {
    platform::SdlAudio audio(devices);
    std::unique_ptr<platform::AudioOutput> output = audio.open_audio(kRate, source);
    ASSERT_NE(output, nullptr) << SDL_GetError();
    EXPECT_EQ(devices.open_ids(), Ids{kFirst});

    // A capture device of the same number going is not ours.
    post(SDL_AUDIODEVICEREMOVED, kFirst, /*capture=*/true);
    audio.update(kNow);
    EXPECT_EQ(devices.attempts, 1);

    // Ours goes while nothing can take its place: it stays open, lost...
    devices.lose(kFirst);
    devices.available = false;
    post(SDL_AUDIODEVICEREMOVED, kFirst, /*capture=*/false);
    audio.update(kNow);
    EXPECT_EQ(devices.attempts, 2);
    EXPECT_EQ(devices.open_ids(), Ids{kFirst});
    // ...until a playback device comes.
    devices.available = true;
    post(SDL_AUDIODEVICEADDED, 0, /*capture=*/false);
    audio.update(kNow + 1);
    EXPECT_EQ(devices.open_ids(), Ids{kSecond});
    EXPECT_TRUE(ContinuesFrom(devices.pull(kSecond, kPull), 0));

    // The loop's rounds also let the device rest while nothing plays.
    source.quiet = true;
    audio.update(kNow + 2);
    audio.update(kNow + 2 + SdlAudioOutput::kCloseWhenSilentMs);
    EXPECT_TRUE(devices.open_ids().empty());
    source.quiet = false;
    audio.update(kNow + 3 + SdlAudioOutput::kCloseWhenSilentMs);
    EXPECT_EQ(devices.open_ids(), Ids{3});

    // Once the program has closed its output, events reach nothing.
    output.reset();
    devices.lose(3);
    post(SDL_AUDIODEVICEREMOVED, 3, /*capture=*/false);
    audio.update(kNow + 4 + SdlAudioOutput::kCloseWhenSilentMs);
    EXPECT_EQ(devices.attempts, 4);
    EXPECT_TRUE(devices.open_ids().empty());
  }
  SDL_Quit();
}
