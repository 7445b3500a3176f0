#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codecs/bmp_decoder.h"
#include "platform/codecs/decoder_table.h"
#include "platform/codecs/emf_decoder.h"
#include "platform/codecs/ico_decoder.h"
#include "platform/codecs/jpeg_decoder.h"
#include "platform/codecs/picture_formats.h"
#include "platform/codecs/png_decoder.h"
#include "platform/codecs/wmf_decoder.h"
#include "tests/platform/codecs/byte_writer.h"

namespace platform {
namespace {

using testing::ByteWriter;

TEST(DecoderTable, MapsEachExtensionWhateverItsCase) {
  const std::pair<const char*, DecodeFunction> cases[] = {
      {"bmp", DecodeBmp}, {"BMP", DecodeBmp},   {"ico", DecodeIco},   {"Ico", DecodeIco},
      {"wmf", DecodeWmf}, {"WMF", DecodeWmf},   {"emf", DecodeEmf},   {"eMf", DecodeEmf},
      {"jpg", DecodeJpeg}, {"JPG", DecodeJpeg}, {"jpeg", DecodeJpeg}, {"JPEG", DecodeJpeg},
      {"png", DecodePng}, {"PnG", DecodePng},
  };
  for (const auto& [extension, decoder] : cases) EXPECT_EQ(FindDecoder(extension), decoder) << extension;
}

bool Listed(std::string_view extension) {
  for (const PictureExtension& listed : kPictureExtensions) {
    if (listed.extension == extension) return true;
  }
  return false;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Every listed extension finds its format's decoder in any letter case, and
// two extensions share a decoder exactly when they are of one format.
TEST(DecoderTable, FindsTheListedFormatsDecoders) {
  for (const PictureExtension& a : kPictureExtensions) {
    ASSERT_NE(FindDecoder(a.extension), nullptr) << a.extension;
    EXPECT_EQ(FindDecoder(Upper(a.extension)), FindDecoder(a.extension)) << a.extension;
    for (const PictureExtension& b : kPictureExtensions) {
      EXPECT_EQ(FindDecoder(a.extension) == FindDecoder(b.extension), a.format == b.format)
          << a.extension << " and " << b.extension;
    }
  }
}

// Other formats, and near misses of each listed extension: with a dot, a
// trailing space, a letter short, a letter doubled or a letter more.
TEST(DecoderTable, UnknownExtensionsHaveNoDecoder) {
  std::vector<std::string> unknown = {"", "gif", "tif"};
  for (const PictureExtension& listed : kPictureExtensions) {
    const std::string e(listed.extension);
    for (const std::string& miss : {"." + e, e + " ", e.substr(0, e.size() - 1), e + e.back(), e + "x"}) {
      if (!Listed(miss)) unknown.push_back(miss);
    }
  }
  for (const std::string& extension : unknown) {
    EXPECT_EQ(FindDecoder(extension), nullptr) << '"' << extension << '"';
  }
}

// A big-endian PNG chunk with its CRC.
void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  const auto put32 = [&](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(v >> shift));
  };
  put32(static_cast<uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32(static_cast<uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  for (uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) ihdr.push_back(static_cast<uint8_t>(v >> shift));
  }
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", {});
  return png;
}

// Start of image, a baseline frame header of one component, and a scan header.
std::vector<uint8_t> JpegHeaderOnly(uint16_t width, uint16_t height) {
  return {0xFF, 0xD8,
          0xFF, 0xC0, 0, 11, 8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
          static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), 1, 1, 0x11, 0,
          0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0};
}

std::vector<uint8_t> BmpHeaderOnly(int width, int height) {
  ByteWriter bmp;
  bmp.u16(0x4D42).u32(0).u32(0).u32(54);
  bmp.u32(40).i32(width).i32(height).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
  return bmp.bytes();
}

// Every decoder refuses a picture it could not hold before allocating it,
// and says how large it would have been.
TEST(DecoderLimits, HugePicturesAreRefusedBeforeAllocation) {
  EXPECT_EQ(DecodePng(PngHeaderOnly(100000, 100000)).error, "Picture too large (100000 x 100000)");
  EXPECT_EQ(DecodeJpeg(JpegHeaderOnly(65500, 65500)).error, "Picture too large (65500 x 65500)");
  EXPECT_EQ(DecodeBmp(BmpHeaderOnly(100000, -100000)).error, "Picture too large (100000 x 100000)");
  EXPECT_EQ(DecodeBmp(BmpHeaderOnly(0, 10)).error, "Invalid picture size (0 x 10)");
  // Just inside the limit, a header alone is not enough data for the picture.
  EXPECT_EQ(DecodeBmp(BmpHeaderOnly(16384, 16384)).error, "Truncated BMP file");
  EXPECT_EQ(DecodeBmp(BmpHeaderOnly(16384, 16385)).error, "Picture too large (16384 x 16385)");
}

}  // namespace
}  // namespace platform
