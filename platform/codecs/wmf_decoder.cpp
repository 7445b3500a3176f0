#include "platform/codecs/wmf_decoder.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/metafile_canvas.h"
#include "platform/codecs/metafile_object.h"
#include "platform/codecs/picture_size.h"

namespace platform {
namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr uint16_t kMemoryMetafile = 1;
constexpr uint16_t kDiskMetafile = 2;
constexpr uint16_t kHeaderWords = 9;
constexpr std::size_t kBytesPerWord = 2;
constexpr uint32_t kRecordHeaderWords = 3;  // size (two words) and function
constexpr double kScreenDpi = 96;

// Record functions: the low byte numbers the call, the high byte counts its
// parameter words.
enum WmfFunction : uint16_t {
  kEof = 0x0000,
  kSetPolyFillMode = 0x0106,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kCreatePenIndirect = 0x02FA,
  kCreateBrushIndirect = 0x02FC,
  kMoveTo = 0x0214,
  kLineTo = 0x0213,
  kRectangle = 0x041B,
  kEllipse = 0x0418,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kPolyPolygon = 0x0538,
  // Objects we do not draw with, which still take a number in the table.
  kCreatePalette = 0x00F7,
  kCreatePatternBrush = 0x01F9,
  kCreateFontIndirect = 0x02FB,
  kCreateRegion = 0x06FF,
  kDibCreatePatternBrush = 0x0142,
};

constexpr uint16_t kWindingFill = 2;

struct WmfHeader {
  std::size_t records_offset = 0;
  std::size_t object_count = 0;
  // From the placeable header, in logical units; absent in a plain file.
  std::optional<PointF> origin;
  PointF extent;
  int64_t width = 0;
  int64_t height = 0;
};

// Walks the records from `offset` until the end-of-file record, the end of
// the bytes or a record whose size is impossible, handing each function and
// its parameters to `play`.
template <typename Play>
void ForEachRecord(std::span<const uint8_t> bytes, std::size_t offset, Play&& play) {
  ByteReader reader(bytes, offset);
  while (reader.remaining() >= kRecordHeaderWords * kBytesPerWord) {
    const std::size_t start = reader.offset();
    const uint64_t size = uint64_t{reader.u32()} * kBytesPerWord;
    const uint16_t function = reader.u16();
    if (size < kRecordHeaderWords * kBytesPerWord || size > bytes.size() - start || function == kEof) return;
    const std::size_t header = kRecordHeaderWords * kBytesPerWord;
    if (!play(function, bytes.subspan(start + header, static_cast<std::size_t>(size) - header))) return;
    reader.seek(start + static_cast<std::size_t>(size));
  }
}

PointF ReadPointYX(ByteReader& reader) {
  const double y = reader.i16();
  const double x = reader.i16();
  return {x, y};
}

std::string ReadHeader(std::span<const uint8_t> bytes, WmfHeader& header) {
  ByteReader reader(bytes);
  if (reader.u32() == kPlaceableKey) {
    reader.skip(sizeof(uint16_t));  // a handle, zero on disk
    const double left = reader.i16();
    const double top = reader.i16();
    const double right = reader.i16();
    const double bottom = reader.i16();
    const uint16_t units_per_inch = reader.u16();
    if (!reader.ok() || units_per_inch == 0) return "Invalid WMF header";
    header.origin = PointF{left, top};
    header.extent = {right - left, bottom - top};
    header.width = std::llround(std::abs(header.extent.x) * kScreenDpi / units_per_inch);
    header.height = std::llround(std::abs(header.extent.y) * kScreenDpi / units_per_inch);
    reader.seek(kPlaceableHeaderSize);
  } else {
    reader.seek(0);
  }
  const std::size_t start = reader.offset();
  const uint16_t type = reader.u16();
  const uint16_t header_words = reader.u16();
  reader.skip(sizeof(uint16_t) + sizeof(uint32_t));  // version, file size
  header.object_count = reader.u16();
  if (!reader.ok() || (type != kMemoryMetafile && type != kDiskMetafile) || header_words != kHeaderWords) {
    return "Invalid WMF header";
  }
  header.records_offset = start + kHeaderWords * kBytesPerWord;

  if (!header.origin) {
    // Without a placeable header the first window extent sets the size, one
    // pixel a unit.
    ForEachRecord(bytes, header.records_offset, [&](uint16_t function, std::span<const uint8_t> params) {
      if (function != kSetWindowExt) return true;
      ByteReader params_reader(params);
      header.extent = ReadPointYX(params_reader);
      return false;
    });
    header.width = std::llround(std::abs(header.extent.x));
    header.height = std::llround(std::abs(header.extent.y));
    if (header.width == 0 || header.height == 0) return "WMF file without a picture size";
  }
  return CheckPictureSize(header.width, header.height);
}

// Plays the records onto the canvas. The window (origin and extent, in
// logical units) always maps onto the whole picture.
class WmfPlayer {
 public:
  explicit WmfPlayer(const WmfHeader& header)
      : canvas_(static_cast<int>(header.width), static_cast<int>(header.height)),
        size_{static_cast<double>(header.width), static_cast<double>(header.height)},
        window_origin_(header.origin.value_or(PointF{})),
        window_extent_(header.extent),
        objects_(header.object_count) {
    UpdateTransform();
  }

  bool Play(uint16_t function, std::span<const uint8_t> params) {
    ByteReader reader(params);
    switch (function) {
      case kSetWindowOrg:
        window_origin_ = ReadPointYX(reader);
        if (reader.ok()) UpdateTransform();
        break;
      case kSetWindowExt:
        window_extent_ = ReadPointYX(reader);
        if (reader.ok()) UpdateTransform();
        break;
      case kSetPolyFillMode:
        canvas_.set_fill_rule(reader.u16() == kWindingFill ? FillRule::kWinding : FillRule::kAlternate);
        break;
      case kCreatePenIndirect: {
        const uint16_t style = reader.u16();
        const int16_t width = reader.i16();
        reader.skip(sizeof(int16_t));  // the width's unused y
        const uint32_t colour = reader.u32();
        AddObject(reader.ok() ? MakePen(style, width, colour) : MetafileObject{});
        break;
      }
      case kCreateBrushIndirect: {
        const uint16_t style = reader.u16();
        const uint32_t colour = reader.u32();
        AddObject(reader.ok() ? MakeBrush(style, colour) : MetafileObject{});
        break;
      }
      case kCreatePalette:
      case kCreatePatternBrush:
      case kCreateFontIndirect:
      case kCreateRegion:
      case kDibCreatePatternBrush:
        AddObject(MetafileObject{});
        break;
      case kSelectObject:
        Select(reader.u16());
        break;
      case kDeleteObject: {
        const uint16_t index = reader.u16();
        if (index < objects_.size()) objects_[index].reset();
        break;
      }
      case kMoveTo: {
        const PointF p = ReadPointYX(reader);
        if (reader.ok()) canvas_.MoveTo(p);
        break;
      }
      case kLineTo: {
        const PointF p = ReadPointYX(reader);
        if (reader.ok()) canvas_.LineTo(p);
        break;
      }
      case kRectangle:
      case kEllipse: {
        const PointF bottom_right = ReadPointYX(reader);
        const PointF top_left = ReadPointYX(reader);
        if (!reader.ok()) break;
        if (function == kRectangle) {
          canvas_.Rectangle(top_left, bottom_right);
        } else {
          canvas_.Ellipse(top_left, bottom_right);
        }
        break;
      }
      case kPolygon:
      case kPolyline: {
        const std::vector<PointF> points = ReadPoints(reader, reader.u16());
        if (function == kPolygon) {
          canvas_.Polygon(points);
        } else {
          canvas_.Polyline(points);
        }
        break;
      }
      case kPolyPolygon:
        PlayPolyPolygon(reader);
        break;
      default:
        break;  // everything else is skipped
    }
    return true;
  }

  Bitmap TakeBitmap() { return canvas_.TakeBitmap(); }

 private:
  void UpdateTransform() {
    if (window_extent_.x == 0 || window_extent_.y == 0) return;
    MetafileTransform transform;
    transform.scale_x = size_.x / window_extent_.x;
    transform.scale_y = size_.y / window_extent_.y;
    transform.offset_x = -window_origin_.x * transform.scale_x;
    transform.offset_y = -window_origin_.y * transform.scale_y;
    canvas_.set_transform(transform);
  }

  // A new object takes the lowest free number; a full table drops it.
  void AddObject(const MetafileObject& object) {
    for (auto& slot : objects_) {
      if (!slot) {
        slot = object;
        return;
      }
    }
  }

  void Select(uint16_t index) {
    if (index >= objects_.size() || !objects_[index]) return;
    const MetafileObject& object = *objects_[index];
    if (object.kind == MetafileObject::Kind::kPen) canvas_.set_pen(object.pen);
    if (object.kind == MetafileObject::Kind::kBrush) canvas_.set_brush(object.brush);
  }

  // Reads `count` x, y pairs; fewer than promised gives none.
  static std::vector<PointF> ReadPoints(ByteReader& reader, std::size_t count) {
    if (count > reader.remaining() / (2 * sizeof(int16_t))) return {};
    std::vector<PointF> points(count);
    for (PointF& p : points) {
      p.x = reader.i16();
      p.y = reader.i16();
    }
    return points;
  }

  void PlayPolyPolygon(ByteReader& reader) {
    const uint16_t polygon_count = reader.u16();
    if (polygon_count > reader.remaining() / sizeof(uint16_t)) return;
    std::vector<uint16_t> counts(polygon_count);
    for (uint16_t& count : counts) count = reader.u16();
    std::vector<std::vector<PointF>> polygons;
    for (const uint16_t count : counts) {
      polygons.push_back(ReadPoints(reader, count));
      if (polygons.back().size() != count) return;
    }
    canvas_.PolyPolygon(polygons);
  }

  MetafileCanvas canvas_;
  PointF size_;
  PointF window_origin_;
  PointF window_extent_;
  std::vector<std::optional<MetafileObject>> objects_;
};

}  // namespace

Decoded DecodeWmf(std::span<const uint8_t> bytes) {
  WmfHeader header;
  if (std::string error = ReadHeader(bytes, header); !error.empty()) return Decoded::failure(error);
  WmfPlayer player(header);
  ForEachRecord(bytes, header.records_offset,
                [&](uint16_t function, std::span<const uint8_t> params) { return player.Play(function, params); });
  Decoded decoded;
  decoded.bitmap = player.TakeBitmap();
  return decoded;
}

}  // namespace platform
