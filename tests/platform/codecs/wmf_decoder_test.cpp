#include "platform/codecs/wmf_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/codecs/byte_writer.h"

namespace platform {
namespace {

using testing::ByteWriter;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kBlack = 0xFF000000;
// Colours as the file stores them: 0x00BBGGRR.
constexpr uint32_t kRedRef = 0x0000FF, kGreenRef = 0x00FF00, kBlueRef = 0xFF0000, kBlackRef = 0;

// Writes a metafile record by record: each one's size (in 16-bit words),
// function number and parameter words.
class WmfWriter {
 public:
  // A placeable file whose bounding box is (0, 0) - (width, height).
  WmfWriter(int width, int height, int units_per_inch) {
    header_.u32(0x9AC6CDD7).u16(0).i16s({0, 0, width, height}).u16(units_per_inch).u32(0).u16(0);
    WriteMetaHeader();
  }
  // A plain file, without the placeable header.
  WmfWriter() { WriteMetaHeader(); }

  WmfWriter& Record(uint16_t function, std::initializer_list<int> words) {
    records_.u32(static_cast<uint32_t>(3 + words.size())).u16(function);
    for (int w : words) records_.i16(w);
    return *this;
  }
  // Pens and brushes store their colour as two words.
  WmfWriter& Pen(int style, int width, uint32_t colorref) {
    return Record(0x02FA, {style, width, 0, static_cast<int>(colorref & 0xFFFF), static_cast<int>(colorref >> 16)});
  }
  WmfWriter& Brush(int style, uint32_t colorref) {
    return Record(0x02FC, {style, static_cast<int>(colorref & 0xFFFF), static_cast<int>(colorref >> 16), 0});
  }
  WmfWriter& Select(int index) { return Record(0x012D, {index}); }
  WmfWriter& Delete(int index) { return Record(0x01F0, {index}); }
  WmfWriter& WindowOrg(int x, int y) { return Record(0x020B, {y, x}); }
  WmfWriter& WindowExt(int x, int y) { return Record(0x020C, {y, x}); }
  WmfWriter& MoveTo(int x, int y) { return Record(0x0214, {y, x}); }
  WmfWriter& LineTo(int x, int y) { return Record(0x0213, {y, x}); }
  WmfWriter& Rectangle(int l, int t, int r, int b) { return Record(0x041B, {b, r, t, l}); }
  WmfWriter& Ellipse(int l, int t, int r, int b) { return Record(0x0418, {b, r, t, l}); }

  std::vector<uint8_t> Bytes(bool with_eof = true) {
    if (with_eof) Record(0x0000, {});
    ByteWriter out;
    out.append(header_.bytes()).append(records_.bytes());
    return out.bytes();
  }

 private:
  void WriteMetaHeader() { header_.u16(1).u16(9).u16(0x0300).u32(0).u16(8).u32(0).u16(0); }

  ByteWriter header_;
  ByteWriter records_;
};

constexpr int kPenSolid = 0, kPenNull = 5, kBrushSolid = 0;

TEST(WmfDecoder, DrawsShapesWithSelectedObjects) {
  WmfWriter wmf(200, 100, 96);  // one unit a pixel
  wmf.WindowOrg(0, 0).WindowExt(200, 100);
  wmf.Brush(kBrushSolid, kRedRef).Pen(kPenNull, 0, 0).Select(0).Select(1);  // objects 0 and 1
  wmf.Rectangle(10, 10, 50, 40);
  wmf.Pen(kPenSolid, 0, kBlueRef).Select(2).MoveTo(100, 5).LineTo(150, 5);
  // Deleting object 0 frees its number for the next object.
  wmf.Delete(0).Brush(kBrushSolid, kGreenRef).Select(0);
  wmf.Ellipse(100, 50, 140, 90);
  // Triangle (polygon), an L (polyline), a square with a square hole (poly-polygon).
  wmf.Record(0x0324, {3, 10, 60, 60, 60, 10, 95});
  wmf.Record(0x0325, {3, 150, 10, 190, 10, 190, 40});
  wmf.Record(0x0538, {2, 4, 4, 160, 50, 195, 50, 195, 95, 160, 95, 170, 60, 185, 60, 185, 85, 170, 85});
  wmf.Record(0x0626, {1, 2, 3});  // an escape: skipped

  const Decoded decoded = DecodeWmf(wmf.Bytes());
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  const Bitmap& b = decoded.bitmap;
  ASSERT_EQ(b.width, 200);
  ASSERT_EQ(b.height, 100);
  EXPECT_FALSE(b.has_alpha);

  // The rectangle without a pen fills one pixel less than its right and bottom edges.
  EXPECT_EQ(b.pixel(10, 10), kRed);
  EXPECT_EQ(b.pixel(48, 38), kRed);
  EXPECT_EQ(b.pixel(49, 38), kWhite);
  EXPECT_EQ(b.pixel(9, 10), kWhite);
  // A line leaves out its last pixel.
  EXPECT_EQ(b.pixel(100, 5), kBlue);
  EXPECT_EQ(b.pixel(149, 5), kBlue);
  EXPECT_EQ(b.pixel(150, 5), kWhite);
  EXPECT_EQ(b.pixel(125, 6), kWhite);
  // The ellipse: green inside, blue outline, corners of its box untouched.
  EXPECT_EQ(b.pixel(120, 70), kGreen);
  EXPECT_EQ(b.pixel(100, 70), kBlue);
  EXPECT_EQ(b.pixel(100, 50), kWhite);
  EXPECT_EQ(b.pixel(139, 89), kWhite);
  // Triangle: filled inside, outlined along its edges.
  EXPECT_EQ(b.pixel(20, 70), kGreen);
  EXPECT_EQ(b.pixel(30, 60), kBlue);
  EXPECT_EQ(b.pixel(55, 90), kWhite);
  // Polyline: drawn, not filled.
  EXPECT_EQ(b.pixel(190, 20), kBlue);
  EXPECT_EQ(b.pixel(170, 20), kWhite);
  // Alternate filling leaves the inner square empty.
  EXPECT_EQ(b.pixel(165, 55), kGreen);
  EXPECT_EQ(b.pixel(177, 72), kWhite);
  EXPECT_EQ(b.pixel(170, 72), kBlue);
}

TEST(WmfDecoder, WindowMapsOntoThePictureAtNinetySixDpi) {
  // Two inches by one in twips: 192 x 96 pixels, whatever the window says.
  WmfWriter wmf(2880, 1440, 1440);
  wmf.WindowOrg(1000, 0).WindowExt(100, 50);  // the window is 100 x 50 units from x = 1000
  wmf.Brush(kBrushSolid, kBlackRef).Select(0).Pen(kPenNull, 0, 0).Select(1);
  wmf.Rectangle(1050, 0, 1100, 50);  // the right half
  wmf.Pen(kPenSolid, 10, kRedRef).Select(2).MoveTo(1000, 10).LineTo(1040, 10);  // about 19 pixels wide

  const Decoded decoded = DecodeWmf(wmf.Bytes());
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  const Bitmap& b = decoded.bitmap;
  ASSERT_EQ(b.width, 192);
  ASSERT_EQ(b.height, 96);
  EXPECT_EQ(b.pixel(96, 0), kBlack);
  EXPECT_EQ(b.pixel(190, 94), kBlack);
  EXPECT_EQ(b.pixel(95, 50), kWhite);
  // The wide pen's band around y = 19.
  EXPECT_EQ(b.pixel(40, 19), kRed);
  EXPECT_EQ(b.pixel(40, 12), kRed);
  EXPECT_EQ(b.pixel(40, 27), kRed);
  EXPECT_EQ(b.pixel(40, 32), kWhite);
}

TEST(WmfDecoder, PlainFileTakesItsSizeFromTheWindowExtent) {
  WmfWriter wmf;
  wmf.WindowOrg(0, 0).WindowExt(64, 32).Brush(kBrushSolid, kBlueRef).Select(0).Rectangle(0, 0, 64, 32);
  const Decoded decoded = DecodeWmf(wmf.Bytes());
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.bitmap.width, 64);
  EXPECT_EQ(decoded.bitmap.height, 32);
  EXPECT_EQ(decoded.bitmap.pixel(30, 15), kBlue);
  EXPECT_EQ(decoded.bitmap.pixel(0, 0), kBlack);  // the default black pen
}

TEST(WmfDecoder, DamagedRecordsEndTheDrawing) {
  WmfWriter wmf(20, 20, 96);
  wmf.Brush(kBrushSolid, kRedRef).Select(0).Rectangle(0, 0, 10, 10);
  // A polygon promising more points than its record holds is skipped.
  wmf.Record(0x0324, {1000, 0, 0, 20, 0});
  wmf.Record(0x041B, {20, 20, 10, 10});
  std::vector<uint8_t> bytes = wmf.Bytes(false);
  // The last rectangle's record claims more words than are left.
  bytes.resize(bytes.size() - 2);
  bytes[bytes.size() - 12] = 200;

  const Decoded decoded = DecodeWmf(bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.bitmap.pixel(5, 5), kRed);
  EXPECT_EQ(decoded.bitmap.pixel(15, 15), kWhite);
}

TEST(WmfDecoder, RefusesBadHeadersAndSizes) {
  EXPECT_EQ(DecodeWmf(std::vector<uint8_t>{}).error, "Invalid WMF header");
  EXPECT_EQ(DecodeWmf(std::vector<uint8_t>(40, 0)).error, "Invalid WMF header");
  EXPECT_EQ(DecodeWmf(WmfWriter(100, 100, 0).Bytes()).error, "Invalid WMF header");
  EXPECT_EQ(DecodeWmf(WmfWriter(0, 100, 96).Bytes()).error, "Invalid picture size (0 x 100)");
  // 32767 inches a side.
  EXPECT_EQ(DecodeWmf(WmfWriter(32767, 32767, 1).Bytes()).error, "Picture too large (3145632 x 3145632)");
  EXPECT_EQ(DecodeWmf(WmfWriter().Bytes()).error, "WMF file without a picture size");
}

}  // namespace
}  // namespace platform
