/*
 * Turns metafile records into calls on a canvas, one record at a time. Play reads a record's
 * parameters and then either changes state that later records depend on (the window mapping, fill
 * rule, object table, current pen or brush) or hands a shape to the canvas in logical units.
 * Records must therefore come in file order: an object has to be created before it is selected,
 * and its number depends on which slots were free at that moment.
 */
#include "platform/codecs/wmf_player.h"

namespace platform {
namespace {

constexpr uint16_t kWindingFill = 2;

// Reads `count` x, y pairs; fewer than promised gives none.
std::vector<PointF> ReadPoints(ByteReader& reader, std::size_t count) {
  // Checked before the vector is made, so a false count can't ask for a huge allocation. Dividing
  // also avoids overflow: 10 bytes left hold 2 points, so a count of 3 gives none.
  if (count > reader.remaining() / (2 * sizeof(int16_t))) return {};
  std::vector<PointF> points(count);
  for (PointF& p : points) {
    p.x = reader.i16();
    p.y = reader.i16();
  }
  return points;
}

}  // namespace

PointF ReadWmfPointYX(ByteReader& reader) {
  // Separate statements keep the read order, y and then x.
  const double y = reader.i16();
  const double x = reader.i16();
  return {x, y};
}

WmfPlayer::WmfPlayer(int width, int height, PointF window_origin, PointF window_extent, std::size_t object_count)
    : canvas_(width, height),
      size_{static_cast<double>(width), static_cast<double>(height)},
      window_origin_(window_origin),
      window_extent_(window_extent),
      objects_(object_count) {
  UpdateTransform();
}

void WmfPlayer::Play(uint16_t function, std::span<const uint8_t> params) {
  ByteReader reader(params);
  switch (function) {
    case kWmfSetWindowOrg:
    case kWmfSetWindowExt: {
      const PointF value = ReadWmfPointYX(reader);
      if (!reader.ok()) break;
      (function == kWmfSetWindowOrg ? window_origin_ : window_extent_) = value;
      UpdateTransform();
      break;
    }
    case kWmfSetPolyFillMode:
      // Every value other than 2 falls back to alternate filling.
      canvas_.set_fill_rule(reader.u16() == kWindingFill ? FillRule::kWinding : FillRule::kAlternate);
      break;
    case kWmfCreatePenIndirect: {
      const uint16_t style = reader.u16();
      const int16_t width = reader.i16();
      reader.skip(sizeof(int16_t));  // the width's unused y
      const uint32_t colour = reader.u32();
      // A pen record cut short still takes a slot, because later records name objects by slot
      // number and would otherwise pick the wrong ones.
      AddObject(reader.ok() ? MakePen(style, width, colour) : MetafileObject{});
      break;
    }
    case kWmfCreateBrushIndirect: {
      const uint16_t style = reader.u16();
      const uint32_t colour = reader.u32();
      AddObject(reader.ok() ? MakeBrush(style, colour) : MetafileObject{});
      break;
    }
    case kWmfCreatePalette:
    case kWmfCreatePatternBrush:
    case kWmfCreateFontIndirect:
    case kWmfCreateRegion:
    case kWmfDibCreatePatternBrush:
      AddObject(MetafileObject{});
      break;
    case kWmfSelectObject:
      Select(reader.u16());
      break;
    case kWmfDeleteObject: {
      const uint16_t index = reader.u16();
      if (reader.ok() && index < objects_.size()) objects_[index].reset();
      break;
    }
    case kWmfMoveTo: {
      const PointF p = ReadWmfPointYX(reader);
      if (reader.ok()) canvas_.MoveTo(p);
      break;
    }
    case kWmfLineTo: {
      const PointF p = ReadWmfPointYX(reader);
      if (reader.ok()) canvas_.LineTo(p);
      break;
    }
    case kWmfRectangle:
    case kWmfEllipse: {
      // The corners are stored last to first, each with y first: the words 100, 200, 10, 20 give
      // bottom right (200, 100) and top left (20, 10).
      const PointF bottom_right = ReadWmfPointYX(reader);
      const PointF top_left = ReadWmfPointYX(reader);
      if (!reader.ok()) break;
      if (function == kWmfRectangle) {
        canvas_.Rectangle(top_left, bottom_right);
      } else {
        canvas_.Ellipse(top_left, bottom_right);
      }
      break;
    }
    case kWmfPolygon:
    case kWmfPolyline: {
      // These points are stored x first, unlike the single points and corners above.
      const std::vector<PointF> points = ReadPoints(reader, reader.u16());
      if (function == kWmfPolygon) {
        canvas_.Polygon(points);
      } else {
        canvas_.Polyline(points);
      }
      break;
    }
    case kWmfPolyPolygon:
      PlayPolyPolygon(reader);
      break;
    default:
      break;  // text, bitmaps, arcs, clipping and the rest are not drawn
  }
}

// Maps the window origin to pixel 0 and origin plus extent to the far edge. With a width of 800,
// origin 100 and extent 400, the scale is 2 and the offset -200, so 100 lands on 0 and 500 on 800.
// A negative extent gives a negative scale, which mirrors that axis.
void WmfPlayer::UpdateTransform() {
  // A zero extent would divide by zero; the canvas keeps its earlier transform until both extents
  // are non-zero.
  if (window_extent_.x == 0 || window_extent_.y == 0) return;
  MetafileTransform transform;
  transform.scale_x = size_.x / window_extent_.x;
  transform.scale_y = size_.y / window_extent_.y;
  transform.offset_x = -window_origin_.x * transform.scale_x;
  transform.offset_y = -window_origin_.y * transform.scale_y;
  canvas_.set_transform(transform);
}

void WmfPlayer::AddObject(const MetafileObject& object) {
  for (auto& slot : objects_) {
    if (!slot) {
      slot = object;
      return;
    }
  }
}

void WmfPlayer::Select(uint16_t index) {
  // An unknown or freed number leaves the current pen and brush as they were.
  if (index >= objects_.size() || !objects_[index]) return;
  const MetafileObject& object = *objects_[index];
  if (object.kind == MetafileObject::Kind::kPen) canvas_.set_pen(object.pen);
  if (object.kind == MetafileObject::Kind::kBrush) canvas_.set_brush(object.brush);
}

// The record holds all the point counts first, then the points of every polygon back to back:
// counts 3 and 4 are followed by 7 points, or 28 bytes.
void WmfPlayer::PlayPolyPolygon(ByteReader& reader) {
  const uint16_t polygon_count = reader.u16();
  if (polygon_count > reader.remaining() / sizeof(uint16_t)) return;
  std::vector<uint16_t> counts(polygon_count);
  for (uint16_t& count : counts) count = reader.u16();
  std::vector<std::vector<PointF>> polygons;
  for (const uint16_t count : counts) {
    polygons.push_back(ReadPoints(reader, count));
    // ReadPoints gives an empty list when points are lacking, so a size mismatch drops the whole
    // record before anything is drawn. A count of 0 matches and passes as an empty polygon.
    if (polygons.back().size() != count) return;
  }
  canvas_.PolyPolygon(polygons);
}

}  // namespace platform
