#pragma once

#include <cstdint>

#include "platform/ui/control.h"

// Whether (x, y) lies within the control's bounds taken inclusive on all four
// sides, in the coordinates its bounds are given in (the window's, for the
// controls of the skin). The column just right of the control and the row just
// below it count as inside: the hover images light up, and the repeat switch
// answers, over an area one pixel wider and taller than the image.
inline bool WithinInclusiveBounds(const ui::Control& control, int32_t x, int32_t y) {
  return x >= control.Left() && x <= control.Left() + control.Width() && y >= control.Top() &&
         y <= control.Top() + control.Height();
}
