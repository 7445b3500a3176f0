#include "platform/codecs/bmp_decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/platform/codecs/codec_test_support.h"

namespace platform {
namespace {

using testing::FilesIn;
using testing::MaxChannelDifference;
using testing::ReadFileBytes;
using testing::TestdataDir;

std::filesystem::path Suite() { return TestdataDir() / "bmpsuite"; }

Decoded DecodeSuiteFile(const std::string& name) { return DecodeBmp(ReadFileBytes(Suite() / name)); }

bool IsGrey(uint32_t argb) {
  return ((argb >> 16) & 0xFF) == ((argb >> 8) & 0xFF) && ((argb >> 8) & 0xFF) == (argb & 0xFF);
}

// Most of the suite is one 127 x 64 picture; these are the exceptions.
int ExpectedWidth(const std::string& name) {
  static const std::map<std::string, int> widths = {{"pal8w124.bmp", 124}, {"pal8w125.bmp", 125}, {"pal8w126.bmp", 126}};
  const auto it = widths.find(name);
  return it == widths.end() ? 127 : it->second;
}

int ExpectedHeight(const std::string& name) {
  static const std::map<std::string, int> heights = {
      {"pal8w124.bmp", 61}, {"pal8w125.bmp", 62}, {"pal8w126.bmp", 63}, {"pal8nonsquare.bmp", 32}};
  const auto it = heights.find(name);
  return it == heights.end() ? 64 : it->second;
}

TEST(BmpDecoder, EveryGoodFileDecodesToItsSize) {
  REQUIRE_TESTDATA("bmpsuite/g");
  const auto files = FilesIn(Suite() / "g", ".bmp");
  EXPECT_EQ(files.size(), 27u);
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const Decoded decoded = DecodeBmp(ReadFileBytes(path));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.bitmap.width, ExpectedWidth(name));
    EXPECT_EQ(decoded.bitmap.height, ExpectedHeight(name));
    EXPECT_FALSE(decoded.bitmap.has_alpha);
    for (uint32_t p : decoded.bitmap.pixels) ASSERT_EQ(p >> 24, 0xFFu);
  }
}

// Each group holds one picture stored in different ways; `tolerance` allows
// for channels stored in fewer bits than 8.
struct SamePicture {
  std::string reference;
  std::vector<std::string> files;
  int tolerance;
};

void ExpectSamePictures(const std::vector<SamePicture>& groups) {
  for (const SamePicture& group : groups) {
    const Decoded reference = DecodeSuiteFile(group.reference);
    ASSERT_TRUE(reference.ok()) << group.reference << ": " << reference.error;
    for (const std::string& file : group.files) {
      SCOPED_TRACE(file + " vs " + group.reference);
      const Decoded decoded = DecodeSuiteFile(file);
      ASSERT_TRUE(decoded.ok()) << decoded.error;
      EXPECT_LE(MaxChannelDifference(decoded.bitmap, reference.bitmap), group.tolerance);
    }
  }
}

TEST(BmpDecoder, GoodFilesOfOnePictureAgree) {
  REQUIRE_TESTDATA("bmpsuite/g");
  ExpectSamePictures({
      {"g/rgb24.bmp", {"g/rgb24pal.bmp", "g/rgb32.bmp", "g/rgb32bf.bmp", "g/rgb32bfdef.bmp"}, 0},
      // Five or six bits a channel.
      {"g/rgb24.bmp", {"g/rgb16.bmp", "g/rgb16bfdef.bmp", "g/rgb16-565.bmp", "g/rgb16-565pal.bmp"}, 8},
      // The 252-colour palette is never more than 50 off the true colours.
      {"g/rgb24.bmp", {"g/pal8.bmp"}, 50},
      {"g/pal8.bmp",
       {"g/pal8-0.bmp", "g/pal8os2.bmp", "g/pal8rle.bmp", "g/pal8topdown.bmp", "g/pal8v4.bmp", "g/pal8v5.bmp"},
       0},
      {"g/pal4.bmp", {"g/pal4rle.bmp"}, 0},
      {"g/pal1.bmp", {"g/pal1wb.bmp"}, 0},
  });
}

TEST(BmpDecoder, KnownPixelsAndColors) {
  REQUIRE_TESTDATA("bmpsuite/g");
  // The standard picture: red at the top left, blue at the top of the
  // middle, white in the middle of the letters' background.
  const Decoded rgb24 = DecodeSuiteFile("g/rgb24.bmp");
  ASSERT_TRUE(rgb24.ok());
  EXPECT_EQ(rgb24.bitmap.pixel(0, 0), rgb(255, 0, 0));
  EXPECT_EQ(rgb24.bitmap.pixel(64, 0), rgb(0, 0, 255));
  EXPECT_EQ(rgb24.bitmap.pixel(64, 32), rgb(255, 255, 255));

  for (const char* file : {"g/pal8gs.bmp", "g/pal4gs.bmp"}) {
    const Decoded grey = DecodeSuiteFile(file);
    ASSERT_TRUE(grey.ok()) << file;
    for (uint32_t p : grey.bitmap.pixels) ASSERT_TRUE(IsGrey(p)) << file;
  }
  // Two colours other than black and white.
  const Decoded pal1bg = DecodeSuiteFile("g/pal1bg.bmp");
  ASSERT_TRUE(pal1bg.ok());
  for (uint32_t p : pal1bg.bitmap.pixels) ASSERT_TRUE(p == rgb(64, 64, 255) || p == rgb(64, 255, 64));
}

// Questionable files: whatever we do with them, we never crash. Those we
// decode must show the picture their good siblings show.
TEST(BmpDecoder, QuestionableFilesDecodeOrFailCleanly) {
  REQUIRE_TESTDATA("bmpsuite/q");
  // Refused on purpose: Huffman fax coding, embedded JPEG and PNG streams,
  // and 64-bit pixels are outside what a BMP decoder of ours supports.
  const std::vector<std::string> refused = {"pal1huffmsb.bmp", "rgb24jpeg.bmp", "rgb24png.bmp", "rgba64.bmp"};
  const auto files = FilesIn(Suite() / "q", ".bmp");
  EXPECT_EQ(files.size(), 41u);
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const Decoded decoded = DecodeBmp(ReadFileBytes(path));
    const bool expect_refusal = std::find(refused.begin(), refused.end(), name) != refused.end();
    EXPECT_EQ(decoded.ok(), !expect_refusal) << decoded.error;
    if (decoded.ok()) {
      EXPECT_EQ(decoded.bitmap.width, 127);
      EXPECT_EQ(decoded.bitmap.height, 64);
    } else {
      EXPECT_TRUE(decoded.bitmap.pixels.empty());
    }
  }
  ExpectSamePictures({
      {"g/pal8.bmp",
       {"q/pal8offs.bmp", "q/pal8os2-hs.bmp", "q/pal8os2-sz.bmp", "q/pal8os2sp.bmp", "q/pal8os2v2.bmp",
        "q/pal8os2v2-16.bmp", "q/pal8os2v2-40sz.bmp", "q/pal8os2v2-sz.bmp", "q/pal8oversizepal.bmp",
        "q/rgb24rle24.bmp"},
       0},
      {"g/rgb24.bmp",
       {"q/rgb24largepal.bmp", "q/rgb24lprof.bmp", "q/rgb32fakealpha.bmp", "q/rgb32-xbgr.bmp",
        "q/rgb32h52.bmp", "q/rgb32-111110.bmp", "q/rgb32-7187.bmp"},
       2},
      {"g/rgb16.bmp", {"q/rgb16faketrns.bmp"}, 0},
  });
}

TEST(BmpDecoder, AlphaBitFieldsGiveTransparency) {
  REQUIRE_TESTDATA("bmpsuite/q");
  // The same picture with an alpha channel, its channels in different places.
  const Decoded reference = DecodeSuiteFile("q/rgba32-1.bmp");
  ASSERT_TRUE(reference.ok()) << reference.error;
  EXPECT_TRUE(reference.bitmap.has_alpha);
  const auto& px = reference.bitmap.pixels;
  EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 0; }));
  EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 0xFF; }));
  for (const char* file : {"q/rgba32-2.bmp", "q/rgba32h56.bmp", "q/rgba32abf.bmp"}) {
    const Decoded decoded = DecodeSuiteFile(file);
    ASSERT_TRUE(decoded.ok()) << file << ": " << decoded.error;
    EXPECT_TRUE(decoded.bitmap.has_alpha) << file;
    EXPECT_EQ(MaxChannelDifference(decoded.bitmap, reference.bitmap), 0) << file;
  }
}

TEST(BmpDecoder, BadFilesAreRefusedUnlessTheyAreHarmless) {
  REQUIRE_TESTDATA("bmpsuite/b");
  // Decoded on purpose, each for a reason: the fields these files get wrong
  // (image size, file size, pixel density) are ones we never trust or use;
  // palette indices past the table's end show black; a zero blue mask
  // simply means no blue.
  const std::map<std::string, std::string> decodable = {
      {"badbitssize.bmp", "image-size field ignored"}, {"badfilesize.bmp", "file-size field ignored"},
      {"baddens1.bmp", "density ignored"},             {"baddens2.bmp", "density ignored"},
      {"pal8badindex.bmp", "missing indices black"},   {"rgb16-880.bmp", "no blue bits"},
  };
  const std::map<std::string, std::string> messages = {
      {"reallybig.bmp", "Picture too large (3000000 x 2000000)"},
      {"badwidth.bmp", "Invalid picture size (-127 x 64)"},
      {"badheadersize.bmp", "Invalid BMP header"},
      {"badplanes.bmp", "Invalid BMP header"},
      {"badbitcount.bmp", "Unsupported BMP bit depth (30000)"},
      {"badpalettesize.bmp", "Invalid BMP palette size"},
      {"shortfile.bmp", "Truncated BMP file"},
      {"rletopdown.bmp", "Compressed BMP files cannot be top-down"},
  };
  const auto files = FilesIn(Suite() / "b", ".bmp");
  EXPECT_EQ(files.size(), 20u);
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const Decoded decoded = DecodeBmp(ReadFileBytes(path));
    if (decodable.contains(name)) {
      ASSERT_TRUE(decoded.ok()) << decoded.error;
      EXPECT_EQ(decoded.bitmap.width, 127);
      EXPECT_EQ(decoded.bitmap.height, 64);
      continue;
    }
    EXPECT_FALSE(decoded.ok());
    EXPECT_TRUE(decoded.bitmap.pixels.empty());
    if (messages.contains(name)) {
      EXPECT_EQ(decoded.error, messages.at(name));
    } else {
      EXPECT_EQ(decoded.error, "Damaged BMP compressed data");  // the RLE overrun files
    }
  }
  // The harmless ones show the picture their good sibling shows.
  const Decoded pal1 = DecodeSuiteFile("g/pal1.bmp");
  for (const char* file : {"b/badbitssize.bmp", "b/badfilesize.bmp", "b/baddens1.bmp", "b/baddens2.bmp"}) {
    EXPECT_EQ(DecodeSuiteFile(file).bitmap.pixels, pal1.bitmap.pixels) << file;
  }
}

TEST(BmpDecoder, RelatedFormatIsRefused) {
  REQUIRE_TESTDATA("bmpsuite/x");
  // An OS/2 bitmap array wraps BMPs; it is a container, not a BMP.
  EXPECT_EQ(DecodeSuiteFile("x/ba-bm.bmp").error, "Invalid BMP header");
}

}  // namespace
}  // namespace platform
