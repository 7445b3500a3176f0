/*
 * Provides the rectangle arithmetic behind placing, hit testing, clipping and redraw areas.
 */
#pragma once

#include <algorithm>

namespace ui {

// A rectangle of window client pixels: left/top inclusive, right/bottom exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static Rect FromSize(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  // Rectangles that don't meet give an inverted result, such as left 20 and right 10; check
  // empty() before using its size.
  Rect intersect(const Rect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
  Rect unite(const Rect& o) const {
    // Ignoring empty operands lets a default Rect start a running union without stretching it to
    // the origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
};

}  // namespace ui
