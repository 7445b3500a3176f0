#include "platform/codecs/emf_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/codecs/byte_writer.h"

namespace platform {
namespace {

using testing::ByteWriter;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRedRef = 0x0000FF, kBlueRef = 0xFF0000;
constexpr uint32_t kStock = 0x80000000;
constexpr uint32_t kStockBlackBrush = kStock | 4, kStockNullPen = kStock | 8;

// Writes an enhanced metafile: the header record, then records of type,
// size in bytes and 32-bit parameters.
class EmfWriter {
 public:
  // `frame` is in 0.01 mm; the recording device is a 96 dpi screen.
  EmfWriter(std::initializer_list<int> bounds, std::initializer_list<int> frame, uint32_t signature = 0x464D4520) {
    constexpr int kHeaderSize = 88;
    header_.u32(1).u32(kHeaderSize).i32s(bounds).i32s(frame).u32(signature).u32(0x10000).u32(0).u32(0);
    header_.u16(4).u16(0).u32(0).u32(0).u32(0);
    header_.i32s({960, 960, 254, 254});  // 960 pixels in 254 mm
  }

  EmfWriter& Record(uint32_t type, std::initializer_list<int> params) {
    records_.u32(type).u32(static_cast<uint32_t>(8 + 4 * params.size())).i32s(params);
    return *this;
  }
  // Polygons and polylines with 16-bit points: the bounds, the count, the points.
  EmfWriter& Record16(uint32_t type, std::initializer_list<int> points) {
    const auto size = static_cast<uint32_t>(8 + 16 + 4 + 2 * points.size());
    records_.u32(type).u32(size).i32s({0, 0, 0, 0}).u32(static_cast<uint32_t>(points.size() / 2)).i16s(points);
    return *this;
  }

  std::vector<uint8_t> Bytes() {
    Record(14, {0, 0, 0});  // EOF
    ByteWriter out;
    out.append(header_.bytes()).append(records_.bytes());
    return out.bytes();
  }

 private:
  ByteWriter header_;
  ByteWriter records_;
};

// Record types.
constexpr uint32_t kPolygon = 3, kPolyline = 4, kSetWindowExtEx = 9, kSetWindowOrgEx = 10, kSetViewportExtEx = 11,
                   kSetViewportOrgEx = 12, kSetMapMode = 17, kMoveToEx = 27, kSelectObject = 37, kCreatePen = 38,
                   kCreateBrushIndirect = 39, kDeleteObject = 40, kEllipse = 42, kRectangle = 43, kLineTo = 54,
                   kPolygon16 = 86, kPolyline16 = 87;
constexpr int kAnisotropic = 8;

TEST(EmfDecoder, DrawsThroughWindowAndViewport) {
  // 200 x 100 pixels: 5292 x 2646 hundredths of a millimetre at 96 dpi.
  EmfWriter emf({0, 0, 199, 99}, {0, 0, 5292, 2646});
  // Two logical units a pixel, then the viewport origin moves things 10 right.
  emf.Record(kSetMapMode, {kAnisotropic})
      .Record(kSetWindowOrgEx, {0, 0})
      .Record(kSetWindowExtEx, {400, 200})
      .Record(kSetViewportExtEx, {200, 100})
      .Record(kSetViewportOrgEx, {10, 0});
  emf.Record(kCreateBrushIndirect, {1, 0, static_cast<int>(kRedRef), 0})
      .Record(kSelectObject, {1})
      .Record(kSelectObject, {static_cast<int>(kStockNullPen)})
      .Record(kRectangle, {0, 20, 80, 80});  // pixels 10 ... 48 across, 10 ... 38 down
  emf.Record(kCreatePen, {2, 0, 0, 0, static_cast<int>(kBlueRef)})
      .Record(kSelectObject, {2})
      .Record(kMoveToEx, {180, 10})
      .Record(kLineTo, {280, 10});  // pixels 100 ... 149 on row 5
  emf.Record(kSelectObject, {static_cast<int>(kStockBlackBrush)}).Record(kEllipse, {180, 100, 260, 180});
  emf.Record16(kPolygon16, {0, 120, 100, 120, 0, 190});        // triangle
  emf.Record(kPolyline, {0, 0, 0, 0, 3, 280, 20, 360, 20, 360, 80});  // an L
  emf.Record(kDeleteObject, {1}).Record(kSelectObject, {1});  // selecting a deleted object changes nothing
  emf.Record(kPolygon, {0, 0, 0, 0, 4, 300, 120, 360, 120, 360, 190, 300, 190});
  emf.Record16(kPolyline16, {380, 0, 380, 190});
  emf.Record(0x7777, {1, 2, 3});  // unknown: skipped

  const Decoded decoded = DecodeEmf(emf.Bytes());
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  const Bitmap& b = decoded.bitmap;
  ASSERT_EQ(b.width, 200);
  ASSERT_EQ(b.height, 100);

  EXPECT_EQ(b.pixel(10, 10), kRed);
  EXPECT_EQ(b.pixel(48, 38), kRed);
  EXPECT_EQ(b.pixel(49, 38), kWhite);
  EXPECT_EQ(b.pixel(9, 10), kWhite);
  EXPECT_EQ(b.pixel(100, 5), kBlue);
  EXPECT_EQ(b.pixel(149, 5), kBlue);
  EXPECT_EQ(b.pixel(150, 5), kWhite);
  // The ellipse: box (100, 50) - (140, 90).
  EXPECT_EQ(b.pixel(120, 70), kBlack);
  EXPECT_EQ(b.pixel(100, 50), kWhite);
  // The triangle (10, 60), (60, 60), (10, 95), filled black.
  EXPECT_EQ(b.pixel(20, 70), kBlack);
  EXPECT_EQ(b.pixel(55, 90), kWhite);
  // The L from (150, 10) to (190, 10) to (190, 40).
  EXPECT_EQ(b.pixel(190, 20), kBlue);
  EXPECT_EQ(b.pixel(170, 20), kWhite);
  // The square (160, 60) - (190, 95), still black-filled.
  EXPECT_EQ(b.pixel(175, 80), kBlack);
  // The vertical line at x = 200 lies outside the 200-pixel picture.
  EXPECT_EQ(b.pixel(199, 50), kWhite);
}

TEST(EmfDecoder, SizeComesFromTheFrameOrElseTheBounds) {
  // A 2540 x 1270 (0.01 mm) frame is one inch by half an inch.
  EXPECT_EQ(DecodeEmf(EmfWriter({0, 0, 9, 9}, {0, 0, 2540, 1270}).Bytes()).bitmap.width, 96);
  EXPECT_EQ(DecodeEmf(EmfWriter({0, 0, 9, 9}, {0, 0, 2540, 1270}).Bytes()).bitmap.height, 48);

  // Without a frame, the bounds (inclusive pixels); drawing is relative to them.
  EmfWriter emf({100, 200, 163, 231}, {0, 0, 0, 0});
  emf.Record(kCreateBrushIndirect, {1, 0, static_cast<int>(kRedRef), 0})
      .Record(kSelectObject, {1})
      .Record(kRectangle, {100, 200, 110, 210});
  const Decoded decoded = DecodeEmf(emf.Bytes());
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.bitmap.width, 64);
  EXPECT_EQ(decoded.bitmap.height, 32);
  EXPECT_EQ(decoded.bitmap.pixel(0, 0), kBlack);  // the default pen
  EXPECT_EQ(decoded.bitmap.pixel(5, 5), kRed);
  EXPECT_EQ(decoded.bitmap.pixel(12, 12), kWhite);
}

TEST(EmfDecoder, TextModeIgnoresExtents) {
  // Without the anisotropic mapping mode, extents do not scale anything.
  EmfWriter emf({0, 0, 99, 99}, {0, 0, 2646, 2646});
  emf.Record(kSetWindowExtEx, {1000, 1000})
      .Record(kSetViewportExtEx, {10, 10})
      .Record(kSelectObject, {static_cast<int>(kStockBlackBrush)})
      .Record(kRectangle, {0, 0, 50, 50});
  const Decoded decoded = DecodeEmf(emf.Bytes());
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.bitmap.pixel(40, 40), kBlack);
  EXPECT_EQ(decoded.bitmap.pixel(60, 60), kWhite);
}

TEST(EmfDecoder, RefusesBadHeadersAndSizes) {
  EXPECT_EQ(DecodeEmf(std::vector<uint8_t>{}).error, "Invalid EMF header");
  EXPECT_EQ(DecodeEmf(EmfWriter({0, 0, 9, 9}, {0, 0, 100, 100}, 0x12345678).Bytes()).error, "Invalid EMF header");
  std::vector<uint8_t> short_header = EmfWriter({0, 0, 9, 9}, {0, 0, 100, 100}).Bytes();
  short_header.resize(60);
  EXPECT_EQ(DecodeEmf(short_header).error, "Invalid EMF header");
  // 2 000 000 x 2 000 000 hundredths of a millimetre is 20 metres a side.
  EXPECT_EQ(DecodeEmf(EmfWriter({0, 0, 9, 9}, {0, 0, 2000000, 2000000}).Bytes()).error,
            "Picture too large (75591 x 75591)");
  EXPECT_EQ(DecodeEmf(EmfWriter({10, 10, 0, 0}, {0, 0, 0, 0}).Bytes()).error, "Invalid picture size (-9 x -9)");
}

}  // namespace
}  // namespace platform
