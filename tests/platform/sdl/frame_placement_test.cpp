#include "platform/sdl/frame_placement.h"

#include <gtest/gtest.h>

namespace {

using platform::FramePlacement;

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;

TEST(FramePlacement, TheLargestWholeFactorThatFitsCentred) {
  struct Case {
    int output_width, output_height;
    FramePlacement placed;
  } cases[] = {
      {2048, 1536, {0, 0, 2}},
      {1920, 1080, {448, 156, 1}},
      {3840, 2160, {896, 312, 2}},  // the height decides
      {3072, 2304, {0, 0, 3}},
      {1024, 768, {0, 0, 1}},
      {2047, 1536, {511, 384, 1}},  // one pixel short of twice
      // Too small for the frame: 1:1 from the corner, as a refused switch leaves it.
      {800, 600, {0, 0, 1}},
      {1280, 720, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    const FramePlacement p = FramePlacement::Fitted(c.output_width, c.output_height, kFrameWidth, kFrameHeight);
    EXPECT_EQ(p.left, c.placed.left) << c.output_width << "x" << c.output_height;
    EXPECT_EQ(p.top, c.placed.top) << c.output_width << "x" << c.output_height;
    EXPECT_EQ(p.scale, c.placed.scale) << c.output_width << "x" << c.output_height;
  }
  // Before the first frame there is nothing to scale.
  EXPECT_EQ(FramePlacement::Fitted(2048, 1536, 0, 0).scale, 1);
}

TEST(FramePlacement, APointerPositionIsTheFramePixelShownUnderIt) {
  const FramePlacement placed{896, 312, 2};
  struct Case {
    int window_x, window_y, frame_x, frame_y;
  } cases[] = {
      {896, 312, 0, 0},      {897, 313, 0, 0},        {898, 314, 1, 1},
      {896 + 100, 312 + 266, 50, 133},                 // a button of the top menu
      {896 + 2047, 312 + 1535, 1023, 767},            // the last pixel
      {896 + 2048, 312 + 1536, 1024, 768},            // just past it
      {895, 311, -1, -1},    {894, 310, -1, -1},       {893, 309, -2, -2},  // left of and above it
      {0, 0, -448, -156},
  };
  for (const Case& c : cases) {
    int x = c.window_x;
    int y = c.window_y;
    placed.ToFrame(x, y);
    EXPECT_EQ(x, c.frame_x) << c.window_x << "," << c.window_y;
    EXPECT_EQ(y, c.frame_y) << c.window_x << "," << c.window_y;
  }
  // At 1:1 from the corner a position is its own.
  int x = -3;
  int y = 700;
  FramePlacement{}.ToFrame(x, y);
  EXPECT_EQ(x, -3);
  EXPECT_EQ(y, 700);
}

}  // namespace
