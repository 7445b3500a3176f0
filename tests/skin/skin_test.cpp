// Checks the embedded skin from its raw bytes: every picture is there, has
// the right format and exact size, and the thumb and font strip follow the
// rules the program draws them by (magenta transparency, black gaps).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "skin/skin.h"

namespace {

enum class Format { kJpeg, kBmp };

struct Picture {
  const char* name;
  Format format;
  int width;
  int height;
};

// The lit pictures cover their buttons exactly, so their sizes are the buttons'.
const Picture kPictures[] = {
    {"background.jpg", Format::kJpeg, 1024, 768},
    {"ascii_lit.jpg", Format::kJpeg, 65, 21},
    {"music_lit.jpg", Format::kJpeg, 83, 21},
    {"hires_lit.jpg", Format::kJpeg, 80, 21},
    {"information_lit.jpg", Format::kJpeg, 157, 21},
    {"exit_lit.jpg", Format::kJpeg, 45, 36},
    {"previous_lit.jpg", Format::kJpeg, 48, 25},
    {"play_lit.jpg", Format::kJpeg, 46, 25},
    {"pause_lit.jpg", Format::kJpeg, 47, 25},
    {"stop_lit.jpg", Format::kJpeg, 47, 25},
    {"next_lit.jpg", Format::kJpeg, 47, 25},
    {"repeat_lit.jpg", Format::kJpeg, 24, 21},
    {"dots_lit.jpg", Format::kJpeg, 39, 15},
    {"thumb.bmp", Format::kBmp, 15, 22},
    {"font.bmp", Format::kBmp, 415, 16},
};

struct Size {
  int width;
  int height;
};

uint32_t ReadLe(std::span<const uint8_t> b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

// The frame size from the first start-of-frame marker, walking the marker
// segments from the start of the file; nullopt if the stream ends first.
std::optional<Size> JpegSize(std::span<const uint8_t> b) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const size_t length = (size_t{b[at + 2]} << 8) | b[at + 3];
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return std::nullopt;
      return Size{int(b[at + 7]) << 8 | b[at + 8], int(b[at + 5]) << 8 | b[at + 6]};
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // scan data or end before a frame
    at += 2 + length;
  }
  return std::nullopt;
}

// An uncompressed 24-bit BMP as the skin stores it: bottom-up rows, each
// padded to four bytes.
class Bmp24 {
 public:
  explicit Bmp24(std::span<const uint8_t> b) : bytes_(b) {}

  bool HeaderOk() const {
    return bytes_.size() >= 54 && bytes_[0] == 'B' && bytes_[1] == 'M' && ReadLe(bytes_, 26, 2) == 1 &&
           ReadLe(bytes_, 28, 2) == 24 && ReadLe(bytes_, 30, 4) == 0 &&
           PixelOffset() + size_t(Stride()) * Height() <= bytes_.size();
  }
  int Width() const { return int(ReadLe(bytes_, 18, 4)); }
  // Positive: the rows are stored bottom-up, as Windows bitmaps usually are.
  int Height() const { return int(ReadLe(bytes_, 22, 4)); }

  // (r, g, b) of the pixel at (x, y), y counted from the top.
  uint32_t Rgb(int x, int y) const {
    const size_t at = PixelOffset() + size_t(Height() - 1 - y) * Stride() + size_t(x) * 3;
    return uint32_t(bytes_[at + 2]) << 16 | uint32_t(bytes_[at + 1]) << 8 | bytes_[at];
  }

 private:
  size_t PixelOffset() const { return ReadLe(bytes_, 10, 4); }
  int Stride() const { return (Width() * 3 + 3) & ~3; }

  std::span<const uint8_t> bytes_;
};

constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kBlack = 0x000000;

TEST(Skin, EveryPictureIsEmbeddedInItsFormatAndSize) {
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.name);
    std::span<const uint8_t> bytes = skin::File(p.name);
    ASSERT_GE(bytes.size(), 4u);
    if (p.format == Format::kJpeg) {
      EXPECT_EQ(bytes[0], 0xFF);
      EXPECT_EQ(bytes[1], 0xD8);
      std::optional<Size> size = JpegSize(bytes);
      ASSERT_TRUE(size.has_value());
      EXPECT_EQ(size->width, p.width);
      EXPECT_EQ(size->height, p.height);
    } else {
      EXPECT_EQ(bytes[0], 'B');
      EXPECT_EQ(bytes[1], 'M');
      Bmp24 bmp(bytes);
      ASSERT_TRUE(bmp.HeaderOk());
      EXPECT_EQ(bmp.Width(), p.width);
      EXPECT_EQ(bmp.Height(), p.height);
    }
  }
}

TEST(Skin, UnknownNamesGiveNothing) {
  for (const char* name : {"", "background", "Background.jpg", "skin/background.jpg", "background.jpg "}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(skin::File(name).empty());
  }
}

// The thumb is drawn transparently with the colour of its bottom-left pixel,
// which must be magenta; inside the grip no magenta may punch holes, so it
// may only fill the rounded-off corners.
TEST(Skin, ThumbIsSolidWithMagentaCorners) {
  Bmp24 thumb(skin::File("thumb.bmp"));
  ASSERT_TRUE(thumb.HeaderOk());
  const int w = thumb.Width(), h = thumb.Height();
  EXPECT_EQ(thumb.Rgb(0, h - 1), kMagenta);
  constexpr int kCornerReach = 3;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (thumb.Rgb(x, y) != kMagenta) continue;
      const bool near_side = x < kCornerReach || x >= w - kCornerReach;
      const bool near_end = y < kCornerReach || y >= h - kCornerReach;
      EXPECT_TRUE(near_side && near_end) << "magenta inside the grip at (" << x << ", " << y << ")";
    }
  }
}

// Letters sit in 16-pixel cells; the last column of each full cell is black
// so that neighbouring letters never touch, and every cell holds a letter.
TEST(Skin, FontStripHasALetterInEveryCellAndBlackGaps) {
  Bmp24 font(skin::File("font.bmp"));
  ASSERT_TRUE(font.HeaderOk());
  constexpr int kCell = 16;
  constexpr int kLetters = 26;
  for (int letter = 0; letter < kLetters; ++letter) {
    SCOPED_TRACE(std::string(1, char('A' + letter)));
    const int left = letter * kCell;
    int lit_pixels = 0;
    for (int y = 0; y < font.Height(); ++y) {
      for (int x = left; x < left + kCell - 1; ++x) lit_pixels += font.Rgb(x, y) != kBlack;
      if (left + kCell - 1 < font.Width()) {
        EXPECT_EQ(font.Rgb(left + kCell - 1, y), kBlack) << "row " << y;
      }
    }
    EXPECT_GT(lit_pixels, 10);
  }
}

}  // namespace
