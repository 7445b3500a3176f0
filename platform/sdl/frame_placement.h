#pragma once

namespace platform {

// Where the frame lies in the main window and at what size: `scale` window
// pixels a side per frame pixel, a whole number so that nearest-neighbour
// scaling keeps text art sharp, from (left, top).
struct FramePlacement {
  int left = 0;
  int top = 0;
  int scale = 1;

  // The frame of frame_width x frame_height in an output of output_width x
  // output_height: scaled by the largest whole factor that fits, centred. An
  // output too small for the frame shows it at 1:1 from its corner, as a
  // display that refused the switch does; so does one without a frame yet.
  static FramePlacement Fitted(int output_width, int output_height, int frame_width, int frame_height);

  // A pointer position in the window as a position in the frame: the frame
  // pixel shown under it. Positions beyond the frame's edges (a dragged thumb
  // follows the pointer there) map beyond the frame's edges, rounding down.
  void ToFrame(int& x, int& y) const;
};

}  // namespace platform
