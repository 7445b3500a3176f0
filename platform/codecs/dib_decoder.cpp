/*
 * Turns an info header and what follows it into a Bitmap, for BMP files and icon images. DecodeDib
 * reads the header, bounds the size, finds the pixels and loads the colour table; run-length data
 * then goes to DecodeDibRle and returns at once, while other data is unpacked row by row through
 * PixelUnpacker. The row loop works on raw pointers, so it depends on the length check made before
 * it. Alpha is settled last: stored alpha that stands wins, and otherwise an icon takes its
 * transparency from the AND mask behind the pixels.
 */
#include "platform/codecs/dib_decoder.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/dib_header.h"
#include "platform/codecs/dib_rle.h"
#include "platform/codecs/picture_size.h"

namespace platform {
namespace {

constexpr int kMaxPaletteBits = 8;
constexpr unsigned kMaxChannel = 255;
constexpr uint32_t kIconAlphaMask = 0xFF000000;
constexpr int kRowAlignmentBits = 32;
constexpr int kRowAlignmentBytes = 4;
constexpr uint32_t kTransparent = 0x00000000;
constexpr uint32_t kAlphaShift = 24;

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
class BitField {
 public:
  // A zero mask gets shift 0 because countr_zero would give 32, and shifting a 32-bit value by 32
  // is undefined. Mask 0x03E0 gives shift 5 and max_ 31.
  explicit BitField(uint32_t mask)
      : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), max_(mask >> shift_) {}

  bool present() const { return mask_ != 0; }
  uint8_t Extract(uint32_t pixel) const {
    if (max_ == 0) return 0;
    const uint64_t value = (pixel & mask_) >> shift_;
    // Scales with rounding to nearest: 16 of 31 gives (4080 + 15) / 31 = 132, and 31 of 31 gives
    // 255. The sum is done in 64 bits because a wide field times 255 can overflow 32.
    return static_cast<uint8_t>((value * kMaxChannel + max_ / 2) / max_);
  }

 private:
  uint32_t mask_;
  int shift_;
  // Computed from shift_, so it must stay declared after it: members are initialised in
  // declaration order.
  uint64_t max_;
};

std::size_t RowStride(int64_t width, int bits_per_pixel) {
  const auto bits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bits_per_pixel);
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 4 words or 16
  // bytes.
  return (bits + kRowAlignmentBits - 1) / kRowAlignmentBits * kRowAlignmentBytes;
}

// The colour table, always holding every index the pixels can name; entries
// the file leaves out stay black.
std::vector<uint32_t> ReadPalette(std::span<const uint8_t> dib, const DibHeader& header, std::size_t available_bytes) {
  // Sized by the bit depth and not by the file's count, so an index masked to that depth cannot
  // pass the end.
  const std::size_t size = std::size_t{1} << std::min(header.bit_count, kMaxPaletteBits);
  std::vector<uint32_t> palette(size, rgb(0, 0, 0));
  const std::size_t count =
      std::min({header.palette_count, size, available_bytes / header.palette_entry_size});
  for (std::size_t i = 0; i < count; ++i) {
    ByteReader entry(dib, header.palette_offset + i * header.palette_entry_size);
    const uint8_t blue = entry.u8();
    const uint8_t green = entry.u8();
    const uint8_t red = entry.u8();
    palette[i] = rgb(red, green, blue);
  }
  return palette;
}

class PixelUnpacker {
 public:
  PixelUnpacker(const DibHeader& header, const std::vector<uint32_t>& palette, uint32_t alpha_mask)
      : bit_count_(header.bit_count),
        palette_(palette),
        red_(header.masks[0]),
        green_(header.masks[1]),
        blue_(header.masks[2]),
        alpha_(alpha_mask) {}

  bool has_alpha() const { return alpha_.present(); }

  // Unpacks one stored row into `out` (width pixels).
  void UnpackRow(const uint8_t* row, int width, uint32_t* out) const {
    for (int x = 0; x < width; ++x) out[x] = Pixel(row, x);
  }

 private:
  uint32_t Pixel(const uint8_t* row, int x) const {
    switch (bit_count_) {
      case 1: case 2: case 4: case 8: {
        const std::size_t bit = static_cast<std::size_t>(x) * bit_count_;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 starts at bit 4, so byte 0
        // is shifted by 0 and its low half is the index.
        const unsigned index = (row[bit / 8] >> (8 - bit_count_ - bit % 8)) & ((1u << bit_count_) - 1);
        return palette_[index];
      }
      case 16:
        return FromFields(uint32_t{row[2 * x]} | (uint32_t{row[2 * x + 1]} << 8));
      case 24:
        return rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
      default: {
        const uint8_t* p = row + 4 * static_cast<std::size_t>(x);
        return FromFields(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24));
      }
    }
  }

  uint32_t FromFields(uint32_t value) const {
    const uint32_t alpha = alpha_.present() ? alpha_.Extract(value) : kMaxChannel;
    return (alpha << kAlphaShift) | (rgb(red_.Extract(value), green_.Extract(value), blue_.Extract(value)) & 0xFFFFFFu);
  }

  int bit_count_;
  const std::vector<uint32_t>& palette_;
  BitField red_, green_, blue_, alpha_;
};

// Alpha that is zero everywhere is how many writers say "no alpha"; such a
// picture is made opaque and false returned. Otherwise the alpha stands.
bool SettleAlpha(Bitmap& bitmap) {
  const bool all_clear = std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(),
                                     [](uint32_t p) { return (p >> kAlphaShift) == 0; });
  if (all_clear) {
    for (uint32_t& p : bitmap.pixels) p |= 0xFF000000u;
    return false;
  }
  // Fully opaque alpha still counts as kept, so the result can be true with has_alpha false;
  // DecodeDib then leaves the AND mask unread.
  bitmap.has_alpha = AnyTransparency(bitmap);
  return true;
}

// Without top_down the last picture row is stored first: with height 3, stored row 0 is picture
// row 2.
int PictureRow(const DibHeader& header, int64_t height, int64_t stored_row) {
  return static_cast<int>(header.top_down ? stored_row : height - 1 - stored_row);
}

// The icon's AND mask: one bit a pixel, set where the icon is transparent.
void ApplyAndMask(std::span<const uint8_t> mask, const DibHeader& header, Bitmap& bitmap) {
  const std::size_t stride = RowStride(bitmap.width, 1);
  for (int64_t r = 0; r < bitmap.height; ++r) {
    const uint8_t* row = mask.data() + static_cast<std::size_t>(r) * stride;
    uint32_t* out = bitmap.row(PictureRow(header, bitmap.height, r));
    for (int x = 0; x < bitmap.width; ++x) {
      // The highest bit is the leftmost pixel: x = 10 tests bit 5 of byte 1.
      if ((row[x / 8] >> (7 - x % 8)) & 1) out[x] = kTransparent;
    }
  }
  bitmap.has_alpha = AnyTransparency(bitmap);
}

}  // namespace

Decoded DecodeDib(std::span<const uint8_t> dib, DibContainer container, std::optional<std::size_t> pixel_offset) {
  const bool icon = container == DibContainer::kIconImage;
  const std::string kind = icon ? "icon" : "BMP";
  DibHeader header;
  if (std::string error = ReadDibHeader(dib, kind, header); !error.empty()) return Decoded::failure(error);

  // An icon's height counts its AND mask too.
  const int64_t height = icon ? header.height / 2 : header.height;
  if (std::string error = CheckPictureSize(header.width, height); !error.empty()) return Decoded::failure(error);
  const bool compressed = header.compression != DibCompression::kNone &&
                          header.compression != DibCompression::kBitFields;
  if (icon && compressed) return Decoded::failure("Unsupported icon compression");

  const std::size_t palette_end = header.palette_offset + header.palette_count * header.palette_entry_size;
  const std::size_t pixels_start = pixel_offset.value_or(palette_end);
  // Both bounds matter: a start before the table would wrap the subtraction passed to ReadPalette,
  // and one past the end would make subspan undefined. A start inside the table is allowed and
  // just shortens it.
  if (pixels_start < header.palette_offset || pixels_start > dib.size()) {
    return Decoded::failure("Invalid " + kind + " header");
  }
  const std::vector<uint32_t> palette = ReadPalette(dib, header, pixels_start - header.palette_offset);
  const auto pixels = dib.subspan(pixels_start);

  if (compressed) {
    Decoded decoded;
    decoded.bitmap = Bitmap(static_cast<int>(header.width), static_cast<int>(height));
    decoded.error = DecodeDibRle(pixels, header.compression, palette, kind, decoded.bitmap);
    if (!decoded.ok()) decoded.bitmap = Bitmap();
    return decoded;
  }

  const std::size_t stride = RowStride(header.width, header.bit_count);
  // Both factors are bounded (the size check above), so this cannot overflow.
  const std::size_t pixel_bytes = stride * static_cast<std::size_t>(height);
  if (pixel_bytes > pixels.size()) return Decoded::failure("Truncated " + kind + " file");

  uint32_t alpha_mask = header.masks[3];
  // The default 32-bit masks have no alpha, so a plain 32-bit icon gets its top byte as alpha
  // here.
  if (icon && header.bit_count == 32 && header.compression == DibCompression::kNone) alpha_mask = kIconAlphaMask;
  const PixelUnpacker unpacker(header, palette, alpha_mask);

  Decoded decoded;
  decoded.bitmap = Bitmap(static_cast<int>(header.width), static_cast<int>(height));
  for (int64_t r = 0; r < height; ++r) {
    unpacker.UnpackRow(pixels.data() + static_cast<std::size_t>(r) * stride, decoded.bitmap.width,
                       decoded.bitmap.row(PictureRow(header, height, r)));
  }
  const bool alpha_kept = unpacker.has_alpha() && SettleAlpha(decoded.bitmap);

  if (icon && !alpha_kept) {
    // The subspan is valid because pixel_bytes was checked against the size. A mask that is too
    // short is ignored as a whole, which leaves the icon opaque.
    const auto mask = pixels.subspan(pixel_bytes);
    if (mask.size() >= RowStride(header.width, 1) * static_cast<std::size_t>(height)) {
      ApplyAndMask(mask, header, decoded.bitmap);
    }
  }
  return decoded;
}

}  // namespace platform
