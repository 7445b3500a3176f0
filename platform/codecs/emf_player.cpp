/*
 * Replays records against a small drawing state: the window and viewport mapping, a table of
 * created objects, and the canvas with its current pen, brush, fill rule and position. Play
 * dispatches on the record type; some records change that state and others draw with it, so they
 * must arrive in file order. Mapping changes end in UpdateTransform, which folds the mapping and
 * the page transform into one, so the drawing code hands over logical coordinates as read. Pens
 * and brushes are first stored by number and take effect when selected.
 */
#include "platform/codecs/emf_player.h"

namespace platform {
namespace {

// These values are the type numbers stored in the file, so they must not be renumbered; a type
// without a case in Play is skipped.
enum EmfRecord : uint32_t {
  kPolygon = 3,
  kPolyline = 4,
  kPolyPolygon = 8,
  kSetWindowExtEx = 9,
  kSetWindowOrgEx = 10,
  kSetViewportExtEx = 11,
  kSetViewportOrgEx = 12,
  kEof = 14,
  kSetMapMode = 17,
  kSetPolyFillMode = 19,
  kMoveToEx = 27,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kEllipse = 42,
  kRectangle = 43,
  kLineTo = 54,
  kPolygon16 = 86,
  kPolyline16 = 87,
  kPolyPolygon16 = 91,
  kExtCreatePen = 95,
};

constexpr uint32_t kMapModeText = 1;
constexpr uint32_t kMapModeIsotropic = 7;
constexpr uint32_t kMapModeAnisotropic = 8;
constexpr uint32_t kWindingFill = 2;
// A flag within the pen style, tested with a mask, unlike the brush styles and mapping modes here,
// which are compared as whole values.
constexpr uint32_t kGeometricPen = 0x00010000;
constexpr uint32_t kPenStyleSolid = 0;
constexpr uint32_t kPenStyleNull = 5;
constexpr uint32_t kBrushStyleSolid = 0;
constexpr uint32_t kBrushStyleNull = 1;
constexpr std::size_t kBoundsSize = 4 * sizeof(int32_t);

// Stock objects are selected with this bit set and their number below it.
constexpr uint32_t kStockObjectFlag = 0x80000000;
// The number left after clearing the flag: 0x80000007 selects kBlackPen.
enum StockObject : uint32_t {
  kWhiteBrush = 0,
  kLightGreyBrush = 1,
  kGreyBrush = 2,
  kDarkGreyBrush = 3,
  kBlackBrush = 4,
  kNullBrush = 5,
  kWhitePen = 6,
  kBlackPen = 7,
  kNullPen = 8,
  kDcBrush = 18,  // white until changed, which we do not follow
  kDcPen = 19,    // black likewise
};
// Red, green and blue are equal in each of these, so the byte order of a colour makes no
// difference to them.
constexpr uint32_t kWhite = 0xFFFFFF, kLightGrey = 0xC0C0C0, kGrey = 0x808080, kDarkGrey = 0x404040, kBlack = 0;

// Builds a stock object afresh on each call, since these have no slot in the object table. An
// empty result makes Select keep the current pen and brush.
std::optional<MetafileObject> StockObjectFor(uint32_t number) {
  switch (number) {
    case kWhiteBrush: case kDcBrush: return MakeBrush(kBrushStyleSolid, kWhite);
    case kLightGreyBrush: return MakeBrush(kBrushStyleSolid, kLightGrey);
    case kGreyBrush: return MakeBrush(kBrushStyleSolid, kGrey);
    case kDarkGreyBrush: return MakeBrush(kBrushStyleSolid, kDarkGrey);
    case kBlackBrush: return MakeBrush(kBrushStyleSolid, kBlack);
    case kNullBrush: return MakeBrush(kBrushStyleNull, kBlack);
    case kWhitePen: return MakePen(kPenStyleSolid, 0, kWhite);
    case kBlackPen: case kDcPen: return MakePen(kPenStyleSolid, 0, kBlack);
    case kNullPen: return MakePen(kPenStyleNull, 0, kBlack);
    default: return std::nullopt;  // fonts and palettes
  }
}

// Does not check for a short record; callers test reader.ok() before they use the point.
PointF ReadPoint(ByteReader& reader) {
  const double x = reader.i32();
  const double y = reader.i32();
  return {x, y};
}

// Reads `count` points of two 32-bit (or 16-bit) numbers; fewer than
// promised gives none.
std::vector<PointF> ReadPoints(ByteReader& reader, uint32_t count, bool small_points) {
  const std::size_t point_size = small_points ? 2 * sizeof(int16_t) : 2 * sizeof(int32_t);
  // Dividing the bytes left avoids overflow in count times size, and bounds the allocation by the
  // data present. With 20 bytes left and 8-byte points, 2 fit, so a count of 3 gives an empty
  // vector.
  if (count > reader.remaining() / point_size) return {};
  std::vector<PointF> points(count);
  for (PointF& p : points) {
    p.x = small_points ? reader.i16() : reader.i32();
    p.y = small_points ? reader.i16() : reader.i32();
  }
  return points;
}

}  // namespace

// The table starts with handle_count empty slots. The transform is set at once so that the page
// mapping applies even when no record changes the window or viewport.
EmfPlayer::EmfPlayer(int width, int height, const MetafileTransform& page, std::size_t handle_count)
    : canvas_(width, height), page_(page), map_mode_(kMapModeText), objects_(handle_count) {
  UpdateTransform();
}

// Only the end-of-file record returns false; a record that is skipped or cut short still returns
// true, so the caller goes on to the next.
bool EmfPlayer::Play(uint32_t type, std::span<const uint8_t> params) {
  ByteReader reader(params);
  switch (type) {
    case kEof:
      return false;
    case kSetWindowExtEx:
      SetIfRead(reader, window_extent_);
      break;
    case kSetWindowOrgEx:
      SetIfRead(reader, window_origin_);
      break;
    case kSetViewportExtEx:
      SetIfRead(reader, viewport_extent_);
      break;
    case kSetViewportOrgEx:
      SetIfRead(reader, viewport_origin_);
      break;
    case kSetMapMode:
      map_mode_ = reader.u32();
      // The extents are kept in every mode, so ones set before the mode changes to isotropic or
      // anisotropic take effect here.
      UpdateTransform();
      break;
    case kSetPolyFillMode:
      canvas_.set_fill_rule(reader.u32() == kWindingFill ? FillRule::kWinding : FillRule::kAlternate);
      break;
    case kCreatePen: {
      const uint32_t index = reader.u32();
      const uint32_t style = reader.u32();
      const int32_t width = reader.i32();
      reader.skip(sizeof(int32_t));  // the width's unused y
      const uint32_t colour = reader.u32();
      if (reader.ok()) Store(index, MakePen(style, width, colour));
      break;
    }
    case kExtCreatePen:
      PlayExtCreatePen(reader);
      break;
    case kCreateBrushIndirect: {
      const uint32_t index = reader.u32();
      const uint32_t style = reader.u32();
      const uint32_t colour = reader.u32();
      if (reader.ok()) Store(index, MakeBrush(style, colour));
      break;
    }
    case kSelectObject:
      if (const uint32_t index = reader.u32(); reader.ok()) Select(index);
      break;
    case kDeleteObject:
      // Empties the slot without touching the canvas; selecting this number then does nothing
      // until another object is stored under it.
      if (const uint32_t index = reader.u32(); reader.ok() && index < objects_.size()) objects_[index].reset();
      break;
    case kMoveToEx:
    case kLineTo: {
      const PointF p = ReadPoint(reader);
      if (!reader.ok()) break;
      if (type == kMoveToEx) {
        canvas_.MoveTo(p);
      } else {
        canvas_.LineTo(p);
      }
      break;
    }
    case kRectangle:
    case kEllipse:
      PlayShape(type, reader);
      break;
    case kPolygon:
    case kPolyline:
    case kPolygon16:
    case kPolyline16:
      PlayPoints(type, reader);
      break;
    case kPolyPolygon:
    case kPolyPolygon16:
      PlayPolyPolygon(reader, type == kPolyPolygon16);
      break;
    default:
      break;  // text, bitmaps, paths, clipping and the rest are not drawn
  }
  return true;
}

// Reads into a local first, so a record cut short leaves the old origin or extent and the
// transform as they were.
void EmfPlayer::SetIfRead(ByteReader& reader, PointF& target) {
  const PointF value = ReadPoint(reader);
  if (!reader.ok()) return;
  target = value;
  UpdateTransform();
}

void EmfPlayer::UpdateTransform() {
  double scale_x = 1, scale_y = 1;
  const bool scaled = map_mode_ == kMapModeIsotropic || map_mode_ == kMapModeAnisotropic;
  // The extents count only in the two scaled modes, while the origins below apply in all of them.
  // A zero window extent on either axis would divide by zero, so both axes then keep scale 1.
  if (scaled && window_extent_.x != 0 && window_extent_.y != 0) {
    scale_x = viewport_extent_.x / window_extent_.x;
    scale_y = viewport_extent_.y / window_extent_.y;
  }
  MetafileTransform transform;
  transform.scale_x = scale_x * page_.scale_x;
  transform.scale_y = scale_y * page_.scale_y;
  // Example for x: window origin 100 and extent 1000, viewport origin 20 and extent 500, page
  // scale 2 and offset 5. The scale is 0.5 * 2 = 1 and the offset (20 - 50) * 2 + 5 = -55, so
  // logical 300 lands on 245, the same as going through device pixel 120.
  transform.offset_x = (viewport_origin_.x - window_origin_.x * scale_x) * page_.scale_x + page_.offset_x;
  transform.offset_y = (viewport_origin_.y - window_origin_.y * scale_y) * page_.scale_y + page_.offset_y;
  canvas_.set_transform(transform);
}

// Replaces whatever the slot held. Numbers beyond the header's handle count are dropped, as the
// table never grows.
void EmfPlayer::Store(uint32_t index, const MetafileObject& object) {
  if (index != 0 && index < objects_.size()) objects_[index] = object;
}

void EmfPlayer::Select(uint32_t index) {
  std::optional<MetafileObject> object;
  if (index & kStockObjectFlag) {
    object = StockObjectFor(index & ~kStockObjectFlag);
  } else if (index < objects_.size()) {
    object = objects_[index];
  }
  // Unknown stock numbers, numbers outside the table and empty slots all end here, leaving the
  // current pen and brush in use.
  if (!object) return;
  if (object->kind == MetafileObject::Kind::kPen) canvas_.set_pen(object->pen);
  if (object->kind == MetafileObject::Kind::kBrush) canvas_.set_brush(object->brush);
}

void EmfPlayer::PlayShape(uint32_t type, ByteReader& reader) {
  const PointF top_left = ReadPoint(reader);
  const PointF bottom_right = ReadPoint(reader);
  if (!reader.ok()) return;
  if (type == kRectangle) {
    canvas_.Rectangle(top_left, bottom_right);
  } else {
    canvas_.Ellipse(top_left, bottom_right);
  }
}

void EmfPlayer::PlayPoints(uint32_t type, ByteReader& reader) {
  // The bounding rectangle stored ahead of the points is not needed for drawing.
  reader.skip(kBoundsSize);
  const bool small_points = type == kPolygon16 || type == kPolyline16;
  const uint32_t count = reader.u32();
  if (!reader.ok()) return;
  const std::vector<PointF> points = ReadPoints(reader, count, small_points);
  // Any type other than the two polygon ones is drawn as a polyline, so a new type routed here
  // needs its own branch.
  if (type == kPolygon || type == kPolygon16) {
    canvas_.Polygon(points);
  } else {
    canvas_.Polyline(points);
  }
}

// An extended pen: its brush style can hide it, and only geometric pens
// have a width in logical units (cosmetic ones are one pixel).
void EmfPlayer::PlayExtCreatePen(ByteReader& reader) {
  // The fields are read in file order and stored only once all are present. A width of 5 stays 5
  // when the style has the geometric bit and becomes 0 when it does not.
  const uint32_t index = reader.u32();
  reader.skip(4 * sizeof(uint32_t));  // offset and size of a pattern bitmap and its bits
  const uint32_t style = reader.u32();
  const uint32_t width = reader.u32();
  const uint32_t brush_style = reader.u32();
  const uint32_t colour = reader.u32();
  if (!reader.ok()) return;
  MetafileObject pen = MakePen(style, (style & kGeometricPen) ? width : 0, colour);
  if (brush_style == kBrushStyleNull) pen.pen.visible = false;
  Store(index, pen);
}

// All the point counts come first, followed by the points of all polygons in one block, so the
// counts are read into a vector before any point.
void EmfPlayer::PlayPolyPolygon(ByteReader& reader, bool small_points) {
  reader.skip(kBoundsSize);
  const uint32_t polygon_count = reader.u32();
  reader.skip(sizeof(uint32_t));  // total point count, implied by the counts
  // Each count takes 4 bytes, so a polygon count that the remaining data cannot hold is refused
  // before the vector is allocated.
  if (!reader.ok() || polygon_count > reader.remaining() / sizeof(uint32_t)) return;
  std::vector<uint32_t> counts(polygon_count);
  for (uint32_t& count : counts) count = reader.u32();
  std::vector<std::vector<PointF>> polygons;
  for (const uint32_t count : counts) {
    polygons.push_back(ReadPoints(reader, count, small_points));
    // ReadPoints gives no points when too few bytes are left, so a mismatch means a short record,
    // and nothing of it is drawn. A polygon with a count of 0 passes.
    if (polygons.back().size() != count) return;
  }
  // The outlines go over in one call so that the fill rule can work across them, which is how one
  // polygon cuts a hole in another.
  canvas_.PolyPolygon(polygons);
}

}  // namespace platform
