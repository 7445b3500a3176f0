#include "platform/codecs/metafile_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Pens this thin are drawn as one-pixel lines.
constexpr double kThinPenWidth = 1.5;
// Ellipses and round line ends are drawn as polygons with about one corner
// every few pixels of circumference, within these bounds.
constexpr int kMinCurveCorners = 16;
constexpr int kMaxCurveCorners = 1024;
constexpr double kPixelsPerCorner = 4;
constexpr double kPixelCentre = 0.5;

struct Edge {
  double y_top;
  double y_bottom;
  double x_at_top;
  double slope;  // x change a row
  int direction;
};

struct Crossing {
  double x;
  int direction;
};

int CurveCorners(double radius_x, double radius_y) {
  const double circumference = 2 * std::numbers::pi * std::max(radius_x, radius_y);
  return static_cast<int>(std::clamp(circumference / kPixelsPerCorner, double{kMinCurveCorners},
                                     double{kMaxCurveCorners}));
}

std::vector<PointF> EllipseOutline(double centre_x, double centre_y, double radius_x, double radius_y) {
  const int corners = CurveCorners(radius_x, radius_y);
  std::vector<PointF> outline(corners);
  for (int i = 0; i < corners; ++i) {
    const double angle = 2 * std::numbers::pi * i / corners;
    outline[i] = {centre_x + radius_x * std::cos(angle), centre_y + radius_y * std::sin(angle)};
  }
  return outline;
}

// The pixel range [first, last] whose centres lie in [from, to), clipped to [0, size).
bool PixelSpan(double from, double to, int size, int& first, int& last) {
  const double lo = std::ceil(std::clamp(from, -1.0, size + 1.0) - kPixelCentre);
  const double hi = std::ceil(std::clamp(to, -1.0, size + 1.0) - kPixelCentre) - 1;
  first = static_cast<int>(std::max(lo, 0.0));
  last = static_cast<int>(std::min(hi, size - 1.0));
  return first <= last;
}

}  // namespace

MetafileCanvas::MetafileCanvas(int width, int height) : bitmap_(width, height, kWhite) {}

PointF MetafileCanvas::ToDevice(PointF logical) const {
  const PointF device = transform_.Apply(logical);
  return {std::floor(device.x + kPixelCentre), std::floor(device.y + kPixelCentre)};
}

std::vector<PointF> MetafileCanvas::ToDevice(std::span<const PointF> logical) const {
  std::vector<PointF> device(logical.size());
  std::transform(logical.begin(), logical.end(), device.begin(), [this](PointF p) { return ToDevice(p); });
  return device;
}

void MetafileCanvas::LineTo(PointF p) {
  const PointF line[] = {ToDevice(position_), ToDevice(p)};
  Stroke(line, false);
  position_ = p;
}

void MetafileCanvas::Rectangle(PointF corner, PointF opposite) {
  const PointF a = ToDevice(corner);
  const PointF b = ToDevice(opposite);
  const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  // Without a pen the filled area is one pixel narrower and shorter, as it
  // always was on screen.
  const double inset = pen_.visible ? 0 : 1;
  if (brush_.visible) {
    FillOne({{left, top}, {right - inset, top}, {right - inset, bottom - inset}, {left, bottom - inset}},
            brush_.colour);
  }
  if (right - left < 1 || bottom - top < 1) return;
  const PointF frame[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
  Stroke(frame, true);
}

void MetafileCanvas::Ellipse(PointF corner, PointF opposite) {
  const PointF a = ToDevice(corner);
  const PointF b = ToDevice(opposite);
  const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  if (brush_.visible) {
    FillOne(EllipseOutline((left + right) / 2, (top + bottom) / 2, (right - left) / 2, (bottom - top) / 2),
            brush_.colour);
  }
  if (right - left < 1 || bottom - top < 1) return;
  // The outline runs through the pixels just inside the bounding box.
  std::vector<PointF> outline =
      EllipseOutline((left + right - 1) / 2, (top + bottom - 1) / 2, (right - left - 1) / 2, (bottom - top - 1) / 2);
  for (PointF& p : outline) p = {std::floor(p.x + kPixelCentre), std::floor(p.y + kPixelCentre)};
  Stroke(outline, true);
}

void MetafileCanvas::Polygon(std::span<const PointF> points) {
  const std::vector<PointF> device = ToDevice(points);
  if (brush_.visible) Fill(std::span(&device, 1), fill_rule_, brush_.colour);
  Stroke(device, true);
}

void MetafileCanvas::Polyline(std::span<const PointF> points) { Stroke(ToDevice(points), false); }

void MetafileCanvas::PolyPolygon(std::span<const std::vector<PointF>> polygons) {
  std::vector<std::vector<PointF>> device;
  device.reserve(polygons.size());
  for (const auto& polygon : polygons) device.push_back(ToDevice(polygon));
  if (brush_.visible) Fill(device, fill_rule_, brush_.colour);
  for (const auto& polygon : device) Stroke(polygon, true);
}

void MetafileCanvas::FillOne(std::vector<PointF> outline, uint32_t colour) {
  Fill(std::span(&outline, 1), FillRule::kWinding, colour);
}

void MetafileCanvas::Fill(std::span<const std::vector<PointF>> outlines, FillRule rule, uint32_t colour) {
  std::vector<Edge> edges;
  for (const auto& outline : outlines) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const PointF a = outline[i];
      const PointF b = outline[(i + 1) % outline.size()];
      if (a.y == b.y) continue;
      const PointF& top = a.y < b.y ? a : b;
      const PointF& bottom = a.y < b.y ? b : a;
      edges.push_back({top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y), a.y < b.y ? 1 : -1});
    }
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y_top < r.y_top; });

  // Rows are scanned top to bottom; an edge is active while a row's centre
  // lies in [y_top, y_bottom).
  int first_row = 0, last_row = 0;
  double lowest = edges.front().y_bottom;
  for (const Edge& e : edges) lowest = std::max(lowest, e.y_bottom);
  if (!PixelSpan(edges.front().y_top, lowest, bitmap_.height, first_row, last_row)) return;

  std::size_t next_edge = 0;
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  for (int row = first_row; row <= last_row; ++row) {
    const double y = row + kPixelCentre;
    while (next_edge < edges.size() && edges[next_edge].y_top <= y) active.push_back(&edges[next_edge++]);
    std::erase_if(active, [y](const Edge* e) { return e->y_bottom <= y; });

    crossings.clear();
    for (const Edge* e : active) {
      if (e->y_top <= y) crossings.push_back({e->x_at_top + (y - e->y_top) * e->slope, e->direction});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });

    uint32_t* pixels = bitmap_.row(row);
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += rule == FillRule::kAlternate ? 1 : crossings[i].direction;
      const bool inside = rule == FillRule::kAlternate ? winding % 2 != 0 : winding != 0;
      int first = 0, last = 0;
      if (inside && PixelSpan(crossings[i].x, crossings[i + 1].x, bitmap_.width, first, last)) {
        std::fill(pixels + first, pixels + last + 1, colour);
      }
    }
  }
}

void MetafileCanvas::Stroke(std::span<const PointF> points, bool closed) {
  if (!pen_.visible || points.empty()) return;
  // A pen wider than the picture covers it just as well at twice its size,
  // and keeps the band's corners at sane coordinates.
  const double widest = 2.0 * (bitmap_.width + bitmap_.height);
  const double width = std::min(std::abs(pen_.width * transform_.scale_x), widest);
  const std::size_t segments = closed ? points.size() : points.size() - 1;
  if (width < kThinPenWidth) {
    for (std::size_t i = 0; i < segments; ++i) ThinLine(points[i], points[(i + 1) % points.size()]);
    return;
  }
  for (std::size_t i = 0; i < segments; ++i) ThickSegment(points[i], points[(i + 1) % points.size()], width);
  for (const PointF& p : points) Dot(p, width);
}

// Steps one pixel at a time along the longer axis, from the first pixel up
// to but not including the last, visiting only the part inside the picture.
void MetafileCanvas::ThinLine(PointF from, PointF to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return;

  // Clip the parameter range t in [0, 1] to the picture plus a pixel margin.
  double t_first = 0, t_last = 1;
  const auto clip = [&](double start, double delta, double size) {
    const double low = -1, high = size;
    if (delta == 0) return start >= low && start <= high;
    double t_low = (low - start) / delta, t_high = (high - start) / delta;
    if (t_low > t_high) std::swap(t_low, t_high);
    t_first = std::max(t_first, t_low);
    t_last = std::min(t_last, t_high);
    return t_first <= t_last;
  };
  if (!clip(from.x, dx, bitmap_.width) || !clip(from.y, dy, bitmap_.height)) return;

  const double first_step = std::ceil(t_first * steps);
  const double last_step = std::min(std::floor(t_last * steps), steps - 1);
  // The clipped part crosses the picture at most once along the longer axis;
  // counting in integers keeps the loop finite even where huge coordinates
  // make adding one to a double do nothing.
  const double count = std::min(last_step - first_step, static_cast<double>(bitmap_.width) + bitmap_.height + 2);
  for (int64_t i = 0; i <= static_cast<int64_t>(count); ++i) {
    const double step = first_step + static_cast<double>(i);
    Plot(std::floor(from.x + dx * step / steps + kPixelCentre), std::floor(from.y + dy * step / steps + kPixelCentre));
  }
}

// A wide line is a filled band around the line through the pixel centres.
void MetafileCanvas::ThickSegment(PointF from, PointF to, double width) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return;
  const double nx = -dy / length * width / 2;
  const double ny = dx / length * width / 2;
  const double cx = kPixelCentre, cy = kPixelCentre;
  FillOne({{from.x + cx + nx, from.y + cy + ny},
           {to.x + cx + nx, to.y + cy + ny},
           {to.x + cx - nx, to.y + cy - ny},
           {from.x + cx - nx, from.y + cy - ny}},
          pen_.colour);
}

// Wide pens have round ends and joins.
void MetafileCanvas::Dot(PointF centre, double width) {
  FillOne(EllipseOutline(centre.x + kPixelCentre, centre.y + kPixelCentre, width / 2, width / 2), pen_.colour);
}

void MetafileCanvas::Plot(double x, double y) {
  if (x < 0 || y < 0 || x >= bitmap_.width || y >= bitmap_.height) return;
  bitmap_.set_pixel(static_cast<int>(x), static_cast<int>(y), pen_.colour);
}

}  // namespace platform
