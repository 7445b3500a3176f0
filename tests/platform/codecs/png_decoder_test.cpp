/*
 * Checks the PNG decoder against the files of the pngsuite corpus and a few byte strings built in
 * place. The leading letter of a file's name decides its test: names starting with x must be
 * refused, while the rest must decode to what a small separate chunk reader finds in the same
 * bytes. Further tests compare files that hold one picture in several encodings, and pin chosen
 * pixels and alpha values. Corpus files go through the same path, from bytes read whole into
 * memory to DecodePng and then to checks on the returned bitmap or error text.
 */
#include "platform/codecs/png_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/codecs/codec_test_support.h"

namespace platform {
namespace {

using testing::FilesIn;
using testing::ReadFileBytes;
using testing::TestdataDir;

std::filesystem::path Suite() { return TestdataDir() / "pngsuite"; }

// Each byte is widened to uint32_t before its shift, since a plain uint8_t would become a signed
// int and a value of 0x80 or more would reach the sign bit at shift 24. The caller must make sure
// that four bytes exist from `at`.
uint32_t BigEndian32(const std::vector<uint8_t>& bytes, std::size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
         bytes[at + 3];
}

// What the file's own chunks say, read without libpng: the IHDR size and
// whether the picture has an alpha channel or a tRNS chunk.
struct PngFacts {
  uint32_t width = 0;
  uint32_t height = 0;
  bool has_alpha = false;
};

// Expects a file with a whole IHDR chunk, at least 26 bytes, because the fixed offsets are read
// without a length check. That is why it is used only on the good files.
PngFacts ReadFacts(const std::vector<uint8_t>& bytes) {
  constexpr std::size_t kFirstChunk = 8;
  PngFacts facts;
  // A chunk starts with a 4-byte length and a 4-byte type, so IHDR's data begins at 8 + 8 = 16:
  // width at 16, height at 20, bit depth at 24, colour type at 25.
  facts.width = BigEndian32(bytes, kFirstChunk + 8);
  facts.height = BigEndian32(bytes, kFirstChunk + 12);
  const uint8_t colour_type = bytes[kFirstChunk + 17];
  // Colour types 4 (grey with alpha) and 6 (RGB with alpha) carry an alpha channel; the others can
  // be transparent only through tRNS.
  facts.has_alpha = colour_type == 4 || colour_type == 6;
  for (std::size_t at = kFirstChunk; at + 8 <= bytes.size();) {
    const uint32_t length = BigEndian32(bytes, at);
    if (std::string(bytes.begin() + at + 4, bytes.begin() + at + 8) == "tRNS") facts.has_alpha = true;
    // The 12 covers length, type and CRC, which the stored length leaves out: IHDR with 13 data
    // bytes at 8 leads to the next chunk at 33. Adding in size_t keeps a length near the 32-bit
    // limit from wrapping round to a small step.
    at += std::size_t{length} + 12;
  }
  return facts;
}

Decoded DecodeSuiteFile(const std::string& name) { return DecodePng(ReadFileBytes(Suite() / name)); }

TEST(PngDecoder, EveryGoodSuiteFileDecodesToItsHeaderSize) {
  REQUIRE_TESTDATA("pngsuite");
  int decoded_files = 0;
  for (const auto& path : FilesIn(Suite(), ".png")) {
    const std::string name = path.filename().string();
    if (name[0] == 'x') continue;
    SCOPED_TRACE(name);
    const auto bytes = ReadFileBytes(path);
    const PngFacts facts = ReadFacts(bytes);
    const Decoded decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.bitmap.width, static_cast<int>(facts.width));
    EXPECT_EQ(decoded.bitmap.height, static_cast<int>(facts.height));
    EXPECT_EQ(decoded.bitmap.pixels.size(), std::size_t{facts.width} * facts.height);
    EXPECT_EQ(decoded.bitmap.has_alpha, facts.has_alpha);
    if (!facts.has_alpha) {
      for (uint32_t p : decoded.bitmap.pixels) ASSERT_EQ(p >> 24, 0xFFu) << "opaque picture with alpha";
    }
    // The odd-size files are square, their side in the name (s01 ... s40).
    if (name[0] == 's' && std::isdigit(static_cast<unsigned char>(name[1]))) {
      // Base ten is stoi's default, so the leading zero is harmless: "s09n3p02.png" gives "09" and
      // a side of 9.
      EXPECT_EQ(decoded.bitmap.width, std::stoi(name.substr(1, 2)));
    }
    ++decoded_files;
  }
  // Without the exact count, an empty or incomplete directory would pass, as the loop would have
  // little or nothing to check.
  EXPECT_EQ(decoded_files, 161);
}

TEST(PngDecoder, EveryCorruptSuiteFileIsRefused) {
  REQUIRE_TESTDATA("pngsuite");
  int refused = 0;
  for (const auto& path : FilesIn(Suite(), ".png")) {
    if (path.filename().string()[0] != 'x') continue;
    SCOPED_TRACE(path.filename().string());
    const Decoded decoded = DecodePng(ReadFileBytes(path));
    EXPECT_FALSE(decoded.ok());
    EXPECT_TRUE(decoded.bitmap.pixels.empty());
    // Either message is accepted because the damage may lie in the signature itself or in the
    // chunks after it.
    EXPECT_TRUE(decoded.error.starts_with("Damaged PNG file: ") || decoded.error == "Not a PNG file")
        << decoded.error;
    ++refused;
  }
  EXPECT_EQ(refused, 14);
}

// Files of the suite that hold the same picture stored another way:
// interlaced or not, another bit depth, a palette instead of RGB, split
// image data, other compression levels, ancillary chunks we ignore.
TEST(PngDecoder, SiblingsHoldingOnePictureDecodeAlike) {
  REQUIRE_TESTDATA("pngsuite");
  const std::vector<std::vector<std::string>> groups = {
      {"basn0g01.png", "basi0g01.png"},
      {"basn0g02.png", "basi0g02.png"},
      {"basn0g04.png", "basi0g04.png"},
      {"basn0g08.png", "basi0g08.png", "ps1n0g08.png", "ps2n0g08.png"},
      {"basn0g16.png", "basi0g16.png", "oi1n0g16.png", "oi2n0g16.png", "oi4n0g16.png", "oi9n0g16.png"},
      {"basn2c08.png", "basi2c08.png"},
      {"basn2c16.png", "basi2c16.png", "oi1n2c16.png", "oi9n2c16.png", "pp0n2c16.png", "ps2n2c16.png"},
      {"basn3p01.png", "basi3p01.png"},
      {"basn3p04.png", "basi3p04.png", "ch1n3p04.png"},
      {"basn3p08.png", "basi3p08.png", "ch2n3p08.png"},
      {"basn4a08.png", "basi4a08.png", "bgai4a08.png", "bgbn4a08.png"},
      {"basn4a16.png", "basi4a16.png", "bggn4a16.png"},
      {"basn6a08.png", "basi6a08.png", "bgwn6a08.png"},
      {"basn6a16.png", "basi6a16.png", "bgyn6a16.png"},
      {"cs8n2c08.png", "cs3n2c16.png", "cs8n3p08.png"},
      {"cs5n2c08.png", "cs5n3p08.png"},
      {"tbrn2c08.png", "tbbn2c16.png", "tbgn2c16.png"},
      {"tp1n3p08.png", "tbbn3p08.png", "tbwn3p08.png"},
      {"z00n2c08.png", "z03n2c08.png", "z06n2c08.png", "z09n2c08.png"},
      {"s09n3p02.png", "s09i3p02.png"},
      {"s35n3p04.png", "s35i3p04.png"},
      {"s40n3p04.png", "s40i3p04.png"},
  };
  for (const auto& group : groups) {
    // The first file of a group is the yardstick for the others, so a group shows only that its
    // members agree, not that their colours are right; KnownPixels covers some of those.
    const Decoded first = DecodeSuiteFile(group[0]);
    ASSERT_TRUE(first.ok()) << group[0] << ": " << first.error;
    for (std::size_t i = 1; i < group.size(); ++i) {
      SCOPED_TRACE(group[0] + " vs " + group[i]);
      const Decoded other = DecodeSuiteFile(group[i]);
      ASSERT_TRUE(other.ok()) << other.error;
      // The pixel vector has no shape of its own: 32 x 32 and 16 x 64 pictures both hold 1024
      // values, so the width is compared too.
      EXPECT_EQ(other.bitmap.width, first.bitmap.width);
      EXPECT_EQ(other.bitmap.pixels, first.bitmap.pixels);
    }
  }
}

TEST(PngDecoder, KnownPixels) {
  REQUIRE_TESTDATA("pngsuite");
  struct Case {
    const char* file;
    int x, y;
    // Alpha is the top byte, then red, green and blue. The value 0xFFFFFFE0 differs from white
    // only in blue, so swapping red and blue would show.
    uint32_t argb;
  };
  const Case cases[] = {
      // The RGB gradient: white at the top left, black at the bottom right.
      {"basn2c08.png", 0, 0, 0xFFFFFFFF},
      {"basn2c08.png", 31, 0, 0xFFFFFFE0},
      {"basn2c08.png", 0, 31, 0xFF1F1F1F},
      {"basn2c08.png", 31, 31, 0xFF000000},
      // One-bit grey: black and white stripes.
      {"basn0g01.png", 0, 0, 0xFFFFFFFF},
      {"basn0g01.png", 31, 31, 0xFF000000},
  };
  for (const Case& c : cases) {
    const Decoded decoded = DecodeSuiteFile(c.file);
    ASSERT_TRUE(decoded.ok()) << c.file << ": " << decoded.error;
    EXPECT_EQ(decoded.bitmap.pixel(c.x, c.y), c.argb) << c.file << " at " << c.x << "," << c.y;
  }
}

TEST(PngDecoder, TransparencyReachesTheAlphaChannel) {
  REQUIRE_TESTDATA("pngsuite");
  // A palette with a tRNS chunk, and an RGBA file: both have fully
  // transparent and fully opaque pixels.
  for (const char* file : {"tbbn3p08.png", "basn6a08.png", "tm3n3p02.png"}) {
    const Decoded decoded = DecodeSuiteFile(file);
    ASSERT_TRUE(decoded.ok()) << file;
    EXPECT_TRUE(decoded.bitmap.has_alpha) << file;
    const auto& px = decoded.bitmap.pixels;
    // Both extremes are required, so a decoder that sets has_alpha but leaves every pixel at one
    // alpha value fails.
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 0; })) << file;
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 0xFF; })) << file;
  }
}

TEST(PngDecoder, RefusesWhatIsNotAWholePng) {
  const std::vector<uint8_t> empty;
  EXPECT_EQ(DecodePng(empty).error, "Not a PNG file");
  const std::vector<uint8_t> signature_only = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature is intact here, so the failure must be reported as damage and not as a foreign
  // file.
  EXPECT_TRUE(DecodePng(signature_only).error.starts_with("Damaged PNG file: ")) << DecodePng(signature_only).error;

  REQUIRE_TESTDATA("pngsuite");
  auto bytes = ReadFileBytes(Suite() / "basn2c08.png");
  // Half the file still includes the signature, so the cut must surface as a damage message and
  // not as a partly filled picture.
  bytes.resize(bytes.size() / 2);
  const Decoded truncated = DecodePng(bytes);
  EXPECT_FALSE(truncated.ok());
  EXPECT_TRUE(truncated.error.starts_with("Damaged PNG file: ")) << truncated.error;
}

}  // namespace
}  // namespace platform
