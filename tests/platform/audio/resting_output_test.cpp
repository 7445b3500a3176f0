// The SDL output lets its device go while nothing plays, so that a stopped
// or paused reader costs the sound server nothing, and takes the default
// device again on play; on fake devices.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "counting_source.h"
#include "fake_audio_devices.h"
#include "platform/sdl/sdl_audio_output.h"

namespace {

using platform::SdlAudioOutput;
using quorvel_test::CountingSource;
using quorvel_test::FakeAudioDevices;
using Ids = std::vector<SDL_AudioDeviceID>;

constexpr int kRate = 44100;
constexpr int kPull = 1024;
constexpr uint32_t kNow = 5000;
constexpr uint32_t kRest = SdlAudioOutput::kCloseWhenSilentMs;

TEST(RestingOutput, ClosesTheDeviceAShortWhileAfterTheMusicStopsAndPlaysOnWhereItWas) {
  FakeAudioDevices devices;
  CountingSource source;
  std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(kRate, source, devices);
  ASSERT_NE(output, nullptr);
  devices.pull(1, kPull);

  // A stop and a play within the while keep the device.
  source.quiet = true;
  output->FollowSource(kNow);
  output->FollowSource(kNow + kRest - 1);
  source.quiet = false;
  output->FollowSource(kNow + kRest);
  source.quiet = true;
  output->FollowSource(kNow + kRest + 1);
  EXPECT_EQ(devices.open_ids(), Ids{1});

  // Silent for the whole while: the device goes, and nothing pulls.
  output->FollowSource(kNow + 2 * kRest + 1);
  EXPECT_TRUE(devices.open_ids().empty());
  EXPECT_TRUE(output->resting());
  EXPECT_FALSE(output->lost());
  // Device events and retries leave a resting output be.
  output->DeviceRemoved(1, kNow + 3 * kRest);
  output->DeviceAdded(kNow + 3 * kRest);
  output->Retry(kNow + 3 * kRest + SdlAudioOutput::kRetryMs);
  EXPECT_EQ(devices.attempts, 1);
  EXPECT_EQ(source.rendered.load(), static_cast<uint64_t>(kPull));

  // Played again: the default device as it is now, from where the stream was.
  source.quiet = false;
  output->FollowSource(kNow + 4 * kRest);
  EXPECT_EQ(devices.open_ids(), Ids{2});
  EXPECT_FALSE(devices.device(2).paused);
  EXPECT_EQ(devices.device(2).format.freq, kRate);
  const std::vector<int16_t> heard = devices.pull(2, kPull);
  ASSERT_EQ(heard.size(), 2u * kPull);
  EXPECT_EQ(heard[0], CountingSource::Left(kPull));
  EXPECT_EQ(heard[1], CountingSource::Right(kPull));
}

TEST(RestingOutput, APlayWithNoDeviceToOpenIsLostUntilARetryFindsOne) {
  FakeAudioDevices devices;
  CountingSource source;
  std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(kRate, source, devices);
  ASSERT_NE(output, nullptr);
  source.quiet = true;
  output->FollowSource(kNow);
  output->FollowSource(kNow + kRest);
  ASSERT_TRUE(output->resting());

  devices.available = false;
  source.quiet = false;
  output->FollowSource(kNow + kRest + 1);
  EXPECT_TRUE(output->lost());
  EXPECT_TRUE(devices.open_ids().empty());

  devices.available = true;
  output->Retry(kNow + kRest + 1 + SdlAudioOutput::kRetryMs);
  EXPECT_FALSE(output->lost());
  EXPECT_EQ(devices.open_ids(), Ids{2});
  output.reset();
  EXPECT_TRUE(devices.open_ids().empty());
}

TEST(RestingOutput, TheLoopIsToldWhenTheOutputNextActsByItself) {
  // The event loop wakes for these moments, so that a silent device goes
  // a second after the music stops and a lost one is tried on time.
  FakeAudioDevices devices;
  CountingSource source;
  std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(kRate, source, devices);
  ASSERT_NE(output, nullptr);
  constexpr uint32_t kCap = 60000;
  output->FollowSource(kNow);
  EXPECT_EQ(output->MillisecondsToNextUpdate(kNow + 300, kCap), kCap);  // playing
  source.quiet = true;
  output->FollowSource(kNow);
  EXPECT_EQ(output->MillisecondsToNextUpdate(kNow + 300, kCap), kRest - 300);
  EXPECT_EQ(output->MillisecondsToNextUpdate(kNow + 300, 100), 100u);
  EXPECT_EQ(output->MillisecondsToNextUpdate(kNow + kRest + 5, kCap), 0u);
  output->FollowSource(kNow + kRest);
  ASSERT_TRUE(output->resting());
  EXPECT_EQ(output->MillisecondsToNextUpdate(kNow + kRest, kCap), kCap);

  devices.available = false;
  source.quiet = false;
  output->FollowSource(kNow + kRest);
  ASSERT_TRUE(output->lost());
  EXPECT_EQ(output->MillisecondsToNextUpdate(kNow + kRest + 500, kCap), SdlAudioOutput::kRetryMs - 500);
}

}  // namespace
