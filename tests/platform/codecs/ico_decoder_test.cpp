#include "platform/codecs/ico_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codecs/png_decoder.h"
#include "tests/platform/codecs/codec_test_support.h"

namespace platform {
namespace {

using testing::MaxChannelDifference;
using testing::ReadFileBytes;
using testing::TestdataDir;

std::filesystem::path Corpus() { return TestdataDir() / "ico"; }

struct IconCase {
  std::string file;
  int width;  // of the entry with the most pixels
  int height;
  bool has_alpha;
  bool has_reference;  // reference/<file>.png shows the chosen entry
};

TEST(IcoDecoder, GoodIconsDecodeTheirLargestEntry) {
  REQUIRE_TESTDATA("ico");
  const IconCase cases[] = {
      {"pillow.ico", 256, 256, true, false},  // a PNG entry, listed as 0 x 0
      {"multiple_entries_with_different_bit_depth.ico", 48, 48, true, true},  // the 32-bit one of two 48 x 48
      {"two-entry-order-test.ico", 48, 48, false, true},  // a tie: the first entry
      {"smile.ico", 32, 32, true, true},
      {"black_and_white.ico", 16, 16, false, false},  // its AND mask is clear
      {"bmp-24bpp-mask.ico", 32, 32, true, true},
      {"bmp-32bpp-alpha.ico", 32, 32, true, true},
      {"png-32bpp-alpha.ico", 32, 32, true, true},
      {"png_rgb8.ico", 32, 32, false, true},
      {"png_l8.ico", 32, 32, false, true},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.file);
    const Decoded decoded = DecodeIco(ReadFileBytes(Corpus() / c.file));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.bitmap.width, c.width);
    EXPECT_EQ(decoded.bitmap.height, c.height);
    EXPECT_EQ(decoded.bitmap.has_alpha, c.has_alpha);
    if (!c.has_reference) continue;
    const Decoded reference = DecodePng(ReadFileBytes(Corpus() / "reference" / (c.file + ".png")));
    ASSERT_TRUE(reference.ok()) << reference.error;
    EXPECT_EQ(MaxChannelDifference(decoded.bitmap, reference.bitmap), 0);
  }
}

TEST(IcoDecoder, DamagedIconsAreRefused) {
  REQUIRE_TESTDATA("ico");
  const std::pair<const char*, const char*> cases[] = {
      // The directory gives the image half the bytes it needs.
      {"bad-Bad_smile-incorrect-image-length.ico", "Truncated icon file"},
      // The bitmap inside claims 65535 x 65535 (the mask counted in the height).
      {"bad-decompression_bomb.ico", "Picture too large (65535 x 32767)"},
      // Offset plus size overflows 32 bits.
      {"bad-crash-981fee302fe0fc543ee48292cc3d6ace7e97e633.ico", "Invalid icon file"},
      // A PNG entry running past the end of the file.
      {"bad-oom-ff076e7064c13ec1f8e2c5bbbfb7a77a08db2361.ico", "Invalid icon file"},
  };
  for (const auto& [file, message] : cases) {
    const Decoded decoded = DecodeIco(ReadFileBytes(Corpus() / file));
    EXPECT_EQ(decoded.error, message) << file;
    EXPECT_TRUE(decoded.bitmap.pixels.empty()) << file;
  }
}

// A one-entry icon around a 2 x 2, 24-bit bitmap whose AND mask hides the
// top-right pixel; `mask_rows` = false leaves the mask out.
std::vector<uint8_t> TinyIcon(bool with_mask) {
  std::vector<uint8_t> dib = {
      40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0,  // header size, width 2, height 2 x 2
      1, 0, 24, 0, 0, 0, 0, 0,              // planes, bits, no compression
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      // Rows bottom-up, blue-green-red, padded to 4 bytes.
      0, 0, 255, 0, 255, 0, 0, 0,   // bottom: red, green
      255, 0, 0, 255, 255, 255, 0, 0,  // top: blue, white
  };
  if (with_mask) {
    const std::vector<uint8_t> mask = {0x00, 0, 0, 0, 0x40, 0, 0, 0};  // bottom row clear; top row: second pixel
    dib.insert(dib.end(), mask.begin(), mask.end());
  }
  std::vector<uint8_t> file = {0, 0, 1, 0, 1, 0,  // reserved, icon, one entry
                               2, 2, 0, 0, 1, 0, 24, 0};
  const auto size = static_cast<uint32_t>(dib.size());
  const uint32_t offset = 22;
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(size >> (8 * i)));
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(offset >> (8 * i)));
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

TEST(IcoDecoder, AndMaskMakesPixelsTransparent) {
  const Decoded masked = DecodeIco(TinyIcon(true));
  ASSERT_TRUE(masked.ok()) << masked.error;
  EXPECT_TRUE(masked.bitmap.has_alpha);
  EXPECT_EQ(masked.bitmap.pixel(0, 0), rgb(0, 0, 255));
  EXPECT_EQ(masked.bitmap.pixel(1, 0), 0x00000000u);
  EXPECT_EQ(masked.bitmap.pixel(0, 1), rgb(255, 0, 0));
  EXPECT_EQ(masked.bitmap.pixel(1, 1), rgb(0, 255, 0));

  // Without a mask the icon is simply opaque.
  const Decoded unmasked = DecodeIco(TinyIcon(false));
  ASSERT_TRUE(unmasked.ok()) << unmasked.error;
  EXPECT_FALSE(unmasked.bitmap.has_alpha);
  EXPECT_EQ(unmasked.bitmap.pixel(1, 0), rgb(255, 255, 255));
}

TEST(IcoDecoder, RefusesWhatIsNotAnIcon) {
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {0, 0, 1, 0},              // header cut short
      {0, 0, 1, 0, 0, 0},        // no entries
      {0, 0, 1, 0, 5, 0, 1, 1},  // five entries promised, none present
      {1, 0, 1, 0, 1, 0},        // reserved word set
  };
  for (const auto& bytes : cases) EXPECT_EQ(DecodeIco(bytes).error, "Invalid icon file");
}

}  // namespace
}  // namespace platform
