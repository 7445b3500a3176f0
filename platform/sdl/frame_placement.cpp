#include "platform/sdl/frame_placement.h"

#include <algorithm>

namespace platform {

namespace {

// Division rounding toward minus infinity: a pointer one window pixel left of
// a scaled frame is over frame column -1, not 0.
int FloorDivide(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

}  // namespace

FramePlacement FramePlacement::Fitted(int output_width, int output_height, int frame_width, int frame_height) {
  if (frame_width <= 0 || frame_height <= 0) return {};
  const int scale = std::min(output_width / frame_width, output_height / frame_height);
  if (scale < 1) return {};
  return {(output_width - frame_width * scale) / 2, (output_height - frame_height * scale) / 2, scale};
}

void FramePlacement::ToFrame(int& x, int& y) const {
  x = FloorDivide(x - left, scale);
  y = FloorDivide(y - top, scale);
}

}  // namespace platform
