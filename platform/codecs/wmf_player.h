#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/metafile_canvas.h"
#include "platform/codecs/metafile_object.h"

namespace platform {

// Windows metafile record functions: the low byte numbers the call, the
// high byte counts its parameter words.
enum WmfFunction : uint16_t {
  kWmfEof = 0x0000,
  kWmfSetPolyFillMode = 0x0106,
  kWmfSetWindowOrg = 0x020B,
  kWmfSetWindowExt = 0x020C,
  kWmfSelectObject = 0x012D,
  kWmfDeleteObject = 0x01F0,
  kWmfCreatePenIndirect = 0x02FA,
  kWmfCreateBrushIndirect = 0x02FC,
  kWmfMoveTo = 0x0214,
  kWmfLineTo = 0x0213,
  kWmfRectangle = 0x041B,
  kWmfEllipse = 0x0418,
  kWmfPolygon = 0x0324,
  kWmfPolyline = 0x0325,
  kWmfPolyPolygon = 0x0538,
  // Objects we do not draw with, which still take a number in the table.
  kWmfCreatePalette = 0x00F7,
  kWmfCreatePatternBrush = 0x01F9,
  kWmfCreateFontIndirect = 0x02FB,
  kWmfCreateRegion = 0x06FF,
  kWmfDibCreatePatternBrush = 0x0142,
};

// Points are stored y first.
PointF ReadWmfPointYX(ByteReader& reader);

// Plays Windows metafile records onto a white picture of the given size.
// The window (origin and extent, in logical units) always maps onto the
// whole picture, which is how a placeable metafile is shown.
class WmfPlayer {
 public:
  WmfPlayer(int width, int height, PointF window_origin, PointF window_extent, std::size_t object_count);

  // Plays one record from its function and parameter bytes. Records we do
  // not draw, and records too short for what they promise, are skipped.
  void Play(uint16_t function, std::span<const uint8_t> params);

  Bitmap TakeBitmap() { return canvas_.TakeBitmap(); }

 private:
  void UpdateTransform();
  void AddObject(const MetafileObject& object);
  void Select(uint16_t index);
  void PlayPolyPolygon(ByteReader& reader);

  MetafileCanvas canvas_;
  PointF size_;
  PointF window_origin_;
  PointF window_extent_;
  // A new object takes the lowest free number; a full table drops it.
  std::vector<std::optional<MetafileObject>> objects_;
};

}  // namespace platform
