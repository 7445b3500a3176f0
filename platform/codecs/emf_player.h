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

// Plays enhanced metafile records onto a white picture. Logical units go
// through the window and viewport (in the anisotropic and isotropic mapping
// modes; otherwise one unit is one pixel) to the recording device's pixels,
// then through `page` onto the picture.
class EmfPlayer {
 public:
  EmfPlayer(int width, int height, const MetafileTransform& page, std::size_t handle_count);

  // Plays one record from its type and parameter bytes; false means the
  // end-of-file record. Records we do not draw, and records too short for
  // what they promise, are skipped.
  bool Play(uint32_t type, std::span<const uint8_t> params);

  Bitmap TakeBitmap() { return canvas_.TakeBitmap(); }

 private:
  void SetIfRead(ByteReader& reader, PointF& target);
  void UpdateTransform();
  void Store(uint32_t index, const MetafileObject& object);
  void Select(uint32_t index);
  void PlayShape(uint32_t type, ByteReader& reader);
  void PlayPoints(uint32_t type, ByteReader& reader);
  void PlayExtCreatePen(ByteReader& reader);
  void PlayPolyPolygon(ByteReader& reader, bool small_points);

  MetafileCanvas canvas_;
  MetafileTransform page_;
  uint32_t map_mode_;
  PointF window_origin_, window_extent_{1, 1};
  PointF viewport_origin_, viewport_extent_{1, 1};
  // Objects by the number the file gives them; number 0 stands for the
  // metafile itself and is never an object.
  std::vector<std::optional<MetafileObject>> objects_;
};

}  // namespace platform
