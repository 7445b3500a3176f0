#include "platform/codecs/emf_decoder.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/metafile_canvas.h"
#include "platform/codecs/metafile_object.h"
#include "platform/codecs/picture_size.h"

namespace platform {
namespace {

constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kHeaderRecordMinSize = 88;
constexpr std::size_t kRecordHeaderSize = 8;
constexpr std::size_t kRecordAlignment = 4;
constexpr double kScreenDpi = 96;
constexpr double kHundredthsMmPerInch = 2540;
constexpr double kHundredthsPerMm = 100;

enum EmfRecord : uint32_t {
  kHeader = 1,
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

// Mapping modes where the window and viewport extents apply; the others
// are drawn one logical unit a device pixel.
constexpr uint32_t kIsotropic = 7;
constexpr uint32_t kAnisotropic = 8;
constexpr uint32_t kWindingFill = 2;
constexpr uint32_t kGeometricPen = 0x00010000;
constexpr uint32_t kBrushStyleNull = 1;
// Stock objects are selected with this bit set and their number below it.
constexpr uint32_t kStockObjectFlag = 0x80000000;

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
  kDcBrush = 18,
  kDcPen = 19,
};

constexpr uint32_t kColorRefWhite = 0xFFFFFF, kColorRefLightGrey = 0xC0C0C0, kColorRefGrey = 0x808080,
                   kColorRefDarkGrey = 0x404040, kColorRefBlack = 0;
constexpr uint32_t kSolid = 0;
constexpr uint32_t kPenNull = 5;

std::optional<MetafileObject> StockObjectFor(uint32_t number) {
  switch (number) {
    case kWhiteBrush: case kDcBrush: return MakeBrush(kSolid, kColorRefWhite);
    case kLightGreyBrush: return MakeBrush(kSolid, kColorRefLightGrey);
    case kGreyBrush: return MakeBrush(kSolid, kColorRefGrey);
    case kDarkGreyBrush: return MakeBrush(kSolid, kColorRefDarkGrey);
    case kBlackBrush: return MakeBrush(kSolid, kColorRefBlack);
    case kNullBrush: return MakeBrush(kBrushStyleNull, kColorRefBlack);
    case kWhitePen: return MakePen(kSolid, 0, kColorRefWhite);
    case kBlackPen: case kDcPen: return MakePen(kSolid, 0, kColorRefBlack);
    case kNullPen: return MakePen(kPenNull, 0, kColorRefBlack);
    default: return std::nullopt;  // fonts and palettes
  }
}

struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

Rect ReadRect(ByteReader& reader) {
  Rect r;
  r.left = reader.i32();
  r.top = reader.i32();
  r.right = reader.i32();
  r.bottom = reader.i32();
  return r;
}

PointF ReadPoint(ByteReader& reader) {
  const double x = reader.i32();
  const double y = reader.i32();
  return {x, y};
}

struct EmfHeader {
  std::size_t size = 0;
  std::size_t handle_count = 0;
  int64_t width = 0;
  int64_t height = 0;
  // Maps the recording device's pixels onto the picture.
  MetafileTransform page;
};

std::string ReadHeader(std::span<const uint8_t> bytes, EmfHeader& header) {
  ByteReader reader(bytes);
  const uint32_t type = reader.u32();
  header.size = reader.u32();
  const Rect bounds = ReadRect(reader);  // device pixels, inclusive
  const Rect frame = ReadRect(reader);   // 0.01 mm, inclusive
  const uint32_t signature = reader.u32();
  reader.skip(3 * sizeof(uint32_t));  // version, file size, record count
  header.handle_count = reader.u16();
  reader.skip(sizeof(uint16_t) + 3 * sizeof(uint32_t));  // reserved, description, palette
  const double device_x = reader.i32(), device_y = reader.i32();
  const double millimetres_x = reader.i32(), millimetres_y = reader.i32();
  if (!reader.ok() || type != kHeader || signature != kSignature || header.size < kHeaderRecordMinSize ||
      header.size > bytes.size() || header.size % kRecordAlignment != 0) {
    return "Invalid EMF header";
  }

  const double frame_width = frame.right - frame.left, frame_height = frame.bottom - frame.top;
  header.width = std::llround(frame_width * kScreenDpi / kHundredthsMmPerInch);
  header.height = std::llround(frame_height * kScreenDpi / kHundredthsMmPerInch);
  if (header.width > 0 && header.height > 0) {
    // The recording device's pixels per 0.01 mm, 96 dpi when it does not say.
    const bool device_known = device_x > 0 && device_y > 0 && millimetres_x > 0 && millimetres_y > 0;
    const double per_x = device_known ? device_x / (millimetres_x * kHundredthsPerMm) : kScreenDpi / kHundredthsMmPerInch;
    const double per_y = device_known ? device_y / (millimetres_y * kHundredthsPerMm) : kScreenDpi / kHundredthsMmPerInch;
    header.page.scale_x = header.width / (frame_width * per_x);
    header.page.scale_y = header.height / (frame_height * per_y);
    header.page.offset_x = -frame.left * per_x * header.page.scale_x;
    header.page.offset_y = -frame.top * per_y * header.page.scale_y;
  } else {
    header.width = static_cast<int64_t>(bounds.right - bounds.left) + 1;
    header.height = static_cast<int64_t>(bounds.bottom - bounds.top) + 1;
    header.page.offset_x = -bounds.left;
    header.page.offset_y = -bounds.top;
  }
  return CheckPictureSize(header.width, header.height);
}

// Plays the records onto the canvas: logical units go through the window
// and viewport to the recording device's pixels, then through the page
// mapping onto the picture.
class EmfPlayer {
 public:
  explicit EmfPlayer(const EmfHeader& header)
      : canvas_(static_cast<int>(header.width), static_cast<int>(header.height)),
        page_(header.page),
        objects_(header.handle_count) {
    UpdateTransform();
  }

  // Plays one record; false ends the drawing.
  bool Play(uint32_t type, std::span<const uint8_t> params) {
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
        Select(reader.u32());
        break;
      case kDeleteObject: {
        const uint32_t index = reader.u32();
        if (index < objects_.size()) objects_[index].reset();
        break;
      }
      case kMoveToEx: {
        const PointF p = ReadPoint(reader);
        if (reader.ok()) canvas_.MoveTo(p);
        break;
      }
      case kLineTo: {
        const PointF p = ReadPoint(reader);
        if (reader.ok()) canvas_.LineTo(p);
        break;
      }
      case kRectangle:
      case kEllipse: {
        const Rect box = ReadRect(reader);
        if (!reader.ok()) break;
        if (type == kRectangle) {
          canvas_.Rectangle({box.left, box.top}, {box.right, box.bottom});
        } else {
          canvas_.Ellipse({box.left, box.top}, {box.right, box.bottom});
        }
        break;
      }
      case kPolygon:
      case kPolyline:
      case kPolygon16:
      case kPolyline16: {
        reader.skip(4 * sizeof(int32_t));  // bounds
        const bool small = type == kPolygon16 || type == kPolyline16;
        const std::vector<PointF> points = ReadPoints(reader, reader.u32(), small);
        if (type == kPolygon || type == kPolygon16) {
          canvas_.Polygon(points);
        } else {
          canvas_.Polyline(points);
        }
        break;
      }
      case kPolyPolygon:
      case kPolyPolygon16:
        PlayPolyPolygon(reader, type == kPolyPolygon16);
        break;
      default:
        break;  // everything else is skipped
    }
    return true;
  }

  Bitmap TakeBitmap() { return canvas_.TakeBitmap(); }

 private:
  void SetIfRead(ByteReader& reader, PointF& target) {
    const PointF value = ReadPoint(reader);
    if (!reader.ok()) return;
    target = value;
    UpdateTransform();
  }

  void UpdateTransform() {
    double scale_x = 1, scale_y = 1;
    const bool scaled = map_mode_ == kIsotropic || map_mode_ == kAnisotropic;
    if (scaled && window_extent_.x != 0 && window_extent_.y != 0) {
      scale_x = viewport_extent_.x / window_extent_.x;
      scale_y = viewport_extent_.y / window_extent_.y;
    }
    MetafileTransform transform;
    transform.scale_x = scale_x * page_.scale_x;
    transform.scale_y = scale_y * page_.scale_y;
    transform.offset_x = (viewport_origin_.x - window_origin_.x * scale_x) * page_.scale_x + page_.offset_x;
    transform.offset_y = (viewport_origin_.y - window_origin_.y * scale_y) * page_.scale_y + page_.offset_y;
    canvas_.set_transform(transform);
  }

  // Number 0 stands for the metafile itself and is never an object.
  void Store(uint32_t index, const MetafileObject& object) {
    if (index != 0 && index < objects_.size()) objects_[index] = object;
  }

  void Select(uint32_t index) {
    std::optional<MetafileObject> object;
    if (index & kStockObjectFlag) {
      object = StockObjectFor(index & ~kStockObjectFlag);
    } else if (index < objects_.size()) {
      object = objects_[index];
    }
    if (!object) return;
    if (object->kind == MetafileObject::Kind::kPen) canvas_.set_pen(object->pen);
    if (object->kind == MetafileObject::Kind::kBrush) canvas_.set_brush(object->brush);
  }

  // An extended pen: its brush style can hide it, and only geometric pens
  // have a width in logical units (cosmetic ones are one pixel).
  void PlayExtCreatePen(ByteReader& reader) {
    const uint32_t index = reader.u32();
    reader.skip(4 * sizeof(uint32_t));  // offset and size of a pattern bitmap
    const uint32_t style = reader.u32();
    const uint32_t width = reader.u32();
    const uint32_t brush_style = reader.u32();
    const uint32_t colour = reader.u32();
    if (!reader.ok()) return;
    MetafileObject pen = MakePen(style, (style & kGeometricPen) ? width : 0, colour);
    if (brush_style == kBrushStyleNull) pen.pen.visible = false;
    Store(index, pen);
  }

  // Reads `count` points of two 32-bit (or 16-bit) numbers; fewer than
  // promised gives none.
  static std::vector<PointF> ReadPoints(ByteReader& reader, uint32_t count, bool small) {
    const std::size_t point_size = small ? 2 * sizeof(int16_t) : 2 * sizeof(int32_t);
    if (count > reader.remaining() / point_size) return {};
    std::vector<PointF> points(count);
    for (PointF& p : points) {
      p.x = small ? reader.i16() : reader.i32();
      p.y = small ? reader.i16() : reader.i32();
    }
    return points;
  }

  void PlayPolyPolygon(ByteReader& reader, bool small) {
    reader.skip(4 * sizeof(int32_t));  // bounds
    const uint32_t polygon_count = reader.u32();
    reader.skip(sizeof(uint32_t));  // total point count, implied by the counts
    if (!reader.ok() || polygon_count > reader.remaining() / sizeof(uint32_t)) return;
    std::vector<uint32_t> counts(polygon_count);
    for (uint32_t& count : counts) count = reader.u32();
    std::vector<std::vector<PointF>> polygons;
    for (const uint32_t count : counts) {
      polygons.push_back(ReadPoints(reader, count, small));
      if (polygons.back().size() != count) return;
    }
    canvas_.PolyPolygon(polygons);
  }

  MetafileCanvas canvas_;
  MetafileTransform page_;
  uint32_t map_mode_ = 1;  // text: one logical unit a device pixel
  PointF window_origin_, window_extent_{1, 1};
  PointF viewport_origin_, viewport_extent_{1, 1};
  std::vector<std::optional<MetafileObject>> objects_;
};

}  // namespace

Decoded DecodeEmf(std::span<const uint8_t> bytes) {
  EmfHeader header;
  if (std::string error = ReadHeader(bytes, header); !error.empty()) return Decoded::failure(error);
  EmfPlayer player(header);
  ByteReader reader(bytes, header.size);
  while (reader.remaining() >= kRecordHeaderSize) {
    const std::size_t start = reader.offset();
    const uint32_t type = reader.u32();
    const uint32_t size = reader.u32();
    if (size < kRecordHeaderSize || size % kRecordAlignment != 0 || size > bytes.size() - start) break;
    if (!player.Play(type, bytes.subspan(start + kRecordHeaderSize, size - kRecordHeaderSize))) break;
    reader.seek(start + size);
  }
  Decoded decoded;
  decoded.bitmap = player.TakeBitmap();
  return decoded;
}

}  // namespace platform
