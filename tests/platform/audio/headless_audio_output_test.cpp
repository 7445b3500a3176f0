/*
 * Drives a headless output by hand and checks how many frames it pulls from its source for given
 * stretches of milliseconds, and which of those frames it keeps while capture is on. The source
 * gives each frame a value that depends on its position, so captured samples can be tied back to
 * exact pull positions.
 */
#include "platform/headless/headless_audio_output.h"

#include <gtest/gtest.h>

#include <vector>

#include "counting_source.h"

namespace {

using platform::HeadlessAudioOutput;
using quorvel_test::CountingSource;

TEST(HeadlessAudioOutput, PullsTheFramesTheMillisecondsTakeCarryingFractions) {
  const struct {
    int rate;
    std::vector<uint32_t> advances_ms;
    uint64_t frames;
  } cases[] = {
      {44100, std::vector<uint32_t>(1000, 1), 44100},  // 44.1 frames a millisecond, carried
      {22050, {1, 1, 1}, 66},                          // 66.15: the last fraction waits
      {11025, {7, 13, 1000}, 11245},                   // 11245.5
      {8000, {10, 0, 0}, 80},
      {48000, {60000}, 2880000},  // a long advance, pulled block by block
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    CountingSource source;
    HeadlessAudioOutput output(c.rate, source);
    EXPECT_EQ(output.sample_rate(), c.rate);
    // The fraction has to survive between calls: 7, 13 and 1000 ms at 11025 Hz make 11245.5 frames
    // in total, so 11245 are pulled.
    for (const uint32_t ms : c.advances_ms) output.advance(ms);
    EXPECT_EQ(output.frames_pulled(), c.frames);
    EXPECT_EQ(source.rendered.load(), c.frames);
    EXPECT_TRUE(output.captured().empty()) << "capture is off at first";
  }
}

TEST(HeadlessAudioOutput, CapturesWhatItPullsWhileAsked) {
  constexpr int kRate = 1000;  // a frame a millisecond
  CountingSource source;
  HeadlessAudioOutput output(kRate, source);
  output.advance(5);
  output.set_capture(true);
  output.advance(3000);
  output.set_capture(false);
  output.advance(7);

  EXPECT_EQ(output.frames_pulled(), 3012u);
  const std::vector<int16_t>& captured = output.captured();
  ASSERT_EQ(captured.size(), 3000u * 2);
  for (uint64_t i = 0; i < 3000; ++i) {
    // Five frames went by before capture began, so captured pair 0 is source frame 5.
    ASSERT_EQ(captured[2 * i], CountingSource::Left(5 + i)) << i;
    ASSERT_EQ(captured[2 * i + 1], CountingSource::Right(5 + i)) << i;
  }
}

}  // namespace
