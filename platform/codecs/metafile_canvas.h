#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/codecs/bitmap.h"

namespace platform {

struct PointF {
  double x = 0;
  double y = 0;
};

// Maps a metafile's logical coordinates to picture pixels: each axis is
// scaled, then shifted.
struct MetafileTransform {
  double scale_x = 1;
  double scale_y = 1;
  double offset_x = 0;
  double offset_y = 0;

  PointF Apply(PointF p) const { return {p.x * scale_x + offset_x, p.y * scale_y + offset_y}; }
};

// Dashed and dotted pens are drawn solid; a width of 0 (or one that maps to
// less than two pixels) is a one-pixel line.
struct MetafilePen {
  bool visible = true;
  uint32_t colour = rgb(0, 0, 0);
  double width = 0;  // logical units
};

// Hatched and pattern brushes are drawn as solid colour.
struct MetafileBrush {
  bool visible = true;
  uint32_t colour = rgb(255, 255, 255);
};

// How overlapping outlines fill: alternate fills where an odd number of
// outlines enclose the point, winding wherever the outlines turn around it.
enum class FillRule { kAlternate, kWinding };

// The drawing surface a metafile plays onto: a white picture on which lines
// and shapes are drawn the way the old graphics interface drew them (shapes
// filled with the brush and outlined with the pen, the last pixel of a line
// left out, rectangles covering their left and top edges but not their right
// and bottom ones). Coordinates are logical; anything outside the picture is
// clipped, whatever its size.
class MetafileCanvas {
 public:
  MetafileCanvas(int width, int height);

  void set_transform(const MetafileTransform& transform) { transform_ = transform; }
  const MetafileTransform& transform() const { return transform_; }
  void set_pen(const MetafilePen& pen) { pen_ = pen; }
  void set_brush(const MetafileBrush& brush) { brush_ = brush; }
  void set_fill_rule(FillRule rule) { fill_rule_ = rule; }

  void MoveTo(PointF p) { position_ = p; }
  void LineTo(PointF p);
  void Rectangle(PointF corner, PointF opposite);
  void Ellipse(PointF corner, PointF opposite);
  void Polygon(std::span<const PointF> points);
  void Polyline(std::span<const PointF> points);
  void PolyPolygon(std::span<const std::vector<PointF>> polygons);

  Bitmap TakeBitmap() { return std::move(bitmap_); }

 private:
  // Device coordinates are whole pixels, as on the screen the format was made for.
  PointF ToDevice(PointF logical) const;
  std::vector<PointF> ToDevice(std::span<const PointF> logical) const;
  // Fills the area the outlines enclose, sampling at pixel centres.
  void Fill(std::span<const std::vector<PointF>> outlines, FillRule rule, uint32_t colour);
  void FillOne(std::vector<PointF> outline, uint32_t colour);
  // Draws the pen along device-coordinate points.
  void Stroke(std::span<const PointF> points, bool closed);
  void ThinLine(PointF from, PointF to);
  void ThickSegment(PointF from, PointF to, double width);
  void Dot(PointF centre, double width);
  void Plot(double x, double y);

  Bitmap bitmap_;
  MetafileTransform transform_;
  MetafilePen pen_;
  MetafileBrush brush_;
  FillRule fill_rule_ = FillRule::kAlternate;
  PointF position_;
};

}  // namespace platform
