#include "platform/codecs/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/codecs/codec_test_support.h"

namespace platform {
namespace {

using testing::MaxChannelDifference;
using testing::ReadFileBytes;
using testing::TestdataDir;

Decoded DecodeCorpusFile(const std::string& name) { return DecodeJpeg(ReadFileBytes(TestdataDir() / "jpeg" / name)); }

TEST(JpegDecoder, GoodFilesDecodeToTheirSize) {
  REQUIRE_TESTDATA("jpeg");
  struct Case {
    const char* file;
    int width, height;
  };
  const Case cases[] = {
      {"testorig.jpg", 227, 149},       // baseline 4:2:0
      {"testimgp.jpg", 227, 149},       // progressive
      {"testimggray.jpg", 227, 149},    // greyscale
      {"testimgari.jpg", 227, 149},     // arithmetic coding
      {"pil_sample_cmyk.jpg", 100, 100},  // Adobe CMYK with restart markers
      {"rgb.jpg", 100, 100},            // 4:4:4, restart markers, ICC profile
      {"hopper_orientation_6.jpg", 128, 128},  // shown as stored, not rotated
      {"bad-truncated_jpeg.jpg", 100, 100},    // the scans that are there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Decoded decoded = DecodeCorpusFile(c.file);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.bitmap.width, c.width);
    EXPECT_EQ(decoded.bitmap.height, c.height);
    EXPECT_FALSE(decoded.bitmap.has_alpha);
    for (uint32_t p : decoded.bitmap.pixels) ASSERT_EQ(p >> 24, 0xFFu);
  }
}

double MeanChannelDifference(const Bitmap& a, const Bitmap& b) {
  double total = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      total += std::abs(testing::Channel(a.pixels[i], shift) - testing::Channel(b.pixels[i], shift));
    }
  }
  return total / (3.0 * a.pixels.size());
}

TEST(JpegDecoder, OnePictureCodedThreeWaysDecodesAlike) {
  REQUIRE_TESTDATA("jpeg");
  // Arithmetic and progressive coding are lossless ways of storing the same
  // coefficients: those two files decode identically. The baseline file was
  // quantised a little differently, so it only comes close.
  const Decoded arithmetic = DecodeCorpusFile("testimgari.jpg");
  const Decoded progressive = DecodeCorpusFile("testimgp.jpg");
  const Decoded baseline = DecodeCorpusFile("testorig.jpg");
  ASSERT_TRUE(arithmetic.ok() && progressive.ok() && baseline.ok());
  EXPECT_EQ(arithmetic.bitmap.pixels, progressive.bitmap.pixels);
  EXPECT_LT(MeanChannelDifference(arithmetic.bitmap, baseline.bitmap), 1.0);

  const Decoded grey = DecodeCorpusFile("testimggray.jpg");
  ASSERT_TRUE(grey.ok());
  for (uint32_t p : grey.bitmap.pixels) {
    ASSERT_TRUE((p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF));
  }
  EXPECT_LT(MeanChannelDifference(grey.bitmap, baseline.bitmap), 40.0);
}

bool IsRed(uint32_t argb) {
  return testing::Channel(argb, 16) > 200 && testing::Channel(argb, 8) < 60 && testing::Channel(argb, 0) < 60;
}
bool IsDark(uint32_t argb) { return (argb & 0xC0C0C0) == 0; }

TEST(JpegDecoder, AdobeCmykIsStoredInverted) {
  REQUIRE_TESTDATA("jpeg");
  // Red "RED" on black with a red bar at the top left; read as plain CMYK
  // the colours would come out as their negatives (cyan on white).
  const Decoded cmyk = DecodeCorpusFile("pil_sample_cmyk.jpg");
  ASSERT_TRUE(cmyk.ok()) << cmyk.error;
  EXPECT_TRUE(IsRed(cmyk.bitmap.pixel(3, 1))) << std::hex << cmyk.bitmap.pixel(3, 1);
  EXPECT_TRUE(IsDark(cmyk.bitmap.pixel(50, 95))) << std::hex << cmyk.bitmap.pixel(50, 95);
}

TEST(JpegDecoder, UnusableFilesGiveAReason) {
  REQUIRE_TESTDATA("jpeg");
  EXPECT_EQ(DecodeCorpusFile("testorig12.jpg").error, "JPEG files with 12-bit samples are not supported");
  const Decoded missing_scan = DecodeCorpusFile("bad-missing-sos.jpg");
  EXPECT_TRUE(missing_scan.error.starts_with("Damaged JPEG file: ")) << missing_scan.error;
  EXPECT_TRUE(missing_scan.bitmap.pixels.empty());
  // Entropy data that drives the predictor out of range: libjpeg carries
  // on, so this either decodes (to garbage) or fails, but never crashes.
  const Decoded overflow = DecodeCorpusFile("bad-dc-predictor-overflow.jpg");
  if (overflow.ok()) {
    EXPECT_EQ(overflow.bitmap.width, 144);
  }

  const std::vector<uint8_t> not_jpeg = {'B', 'M', 0, 0};
  EXPECT_TRUE(DecodeJpeg(not_jpeg).error.starts_with("Damaged JPEG file: ")) << DecodeJpeg(not_jpeg).error;
  EXPECT_FALSE(DecodeJpeg({}).ok());
}

}  // namespace
}  // namespace platform
