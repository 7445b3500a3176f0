#include "platform/codecs/png_decoder.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/codecs/picture_size.h"

namespace platform {
namespace {

constexpr std::size_t kPngSignatureSize = 8;
constexpr int kBytesPerPixel = 4;
// libpng's own ceiling for a dimension; our pixel limit does the real work.
constexpr png_uint_32 kLargestDimension = PNG_UINT_31_MAX;
// Text, ICC profiles and other ancillary chunks we never use may not make
// libpng allocate more than this, nor store more than this many of them.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
constexpr png_uint_32 kMaxCachedChunks = 128;
constexpr std::size_t kMessageSize = 200;

// Everything the libpng callbacks and the setjmp frame share. It lives
// outside that frame so that a longjmp never skips a C++ destructor.
struct PngSession {
  std::span<const uint8_t> bytes;
  std::size_t offset = 0;
  char message[kMessageSize] = {};
  std::vector<png_bytep> rows;
};

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// libpng reads every chunk before the image data whole, into a buffer it
// allocates and clears at the size the chunk's length field claims, before
// it finds that the file ends long before: a 74-byte file claiming a text
// chunk of 1.5 GB cost that much memory and half a minute. So those chunks
// are measured against the file first. The image data itself is read in
// pieces and needs no such check, nor do the chunks after it (never read).
bool ChunksBeforeImageDataFit(std::span<const uint8_t> bytes) {
  constexpr std::size_t kChunkHeader = 8;  // length and type
  constexpr std::size_t kChunkCrc = 4;     // after the data
  std::size_t at = kPngSignatureSize;
  // Whenever libpng can read a chunk's header, it goes on to allocate its data.
  while (bytes.size() - at >= kChunkHeader) {
    const uint64_t length = BigEndian32(&bytes[at]);
    if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) return true;
    if (length + kChunkCrc > bytes.size() - at - kChunkHeader) return false;
    at += kChunkHeader + static_cast<std::size_t>(length) + kChunkCrc;
  }
  return true;  // libpng finds the end of the file itself
}

void OnPngError(png_structp png, png_const_charp message) {
  auto* session = static_cast<PngSession*>(png_get_error_ptr(png));
  std::strncpy(session->message, message, kMessageSize - 1);
  png_longjmp(png, 1);
}

// Warnings are about damage libpng already worked around (a bad CRC on an
// ancillary chunk, say); the picture is still good, so they are dropped.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, std::size_t length) {
  auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
  if (length > session->bytes.size() - session->offset) png_error(png, "Unexpected end of file");
  std::memcpy(out, session->bytes.data() + session->offset, length);
  session->offset += length;
}

// Owns the libpng read and info structures.
class PngReadHandle {
 public:
  explicit PngReadHandle(PngSession& session) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnPngError, OnPngWarning);
    if (png_) info_ = png_create_info_struct(png_);
  }
  ~PngReadHandle() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
  PngReadHandle(const PngReadHandle&) = delete;
  PngReadHandle& operator=(const PngReadHandle&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// True when the file holds transparency: an alpha channel or a tRNS chunk.
bool HasAlpha(png_structp png, png_infop info) {
  return (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
         png_get_valid(png, info, PNG_INFO_tRNS) != 0;
}

// Asks libpng for 8-bit 0xAARRGGBB pixels in native byte order whatever the
// file holds; a filler byte stands in for missing alpha.
void RequestArgbOutput(png_structp png, png_infop info, bool has_alpha_channel) {
  png_set_expand(png);  // palette to RGB, small grey depths to 8 bits, tRNS to alpha
  // Dropping the low byte keeps 16-bit files equal to 8-bit files of the same
  // picture (the high byte is what an 8-bit writer would have stored).
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);  // B, G, R, A in memory is 0xAARRGGBB read as a little-endian word
    if (!has_alpha_channel) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  } else {
    png_set_swap_alpha(png);
    if (!has_alpha_channel) png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// The one place that calls libpng: its errors longjmp back here. Returns the
// picture, or a message in `session.message`.
bool ReadPng(PngSession& session, png_structp png, png_infop info, Decoded& out) {
  if (setjmp(png_jmpbuf(png))) return false;

  png_set_read_fn(png, &session, ReadPngBytes);
  png_set_user_limits(png, kLargestDimension, kLargestDimension);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, kMaxCachedChunks);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  out.error = CheckPictureSize(width, height);
  if (!out.ok()) return true;

  const bool has_alpha = HasAlpha(png, info);
  RequestArgbOutput(png, info, has_alpha);
  if (png_get_rowbytes(png, info) != std::size_t{width} * kBytesPerPixel) {
    png_error(png, "unexpected row layout");
  }

  out.bitmap = Bitmap(static_cast<int>(width), static_cast<int>(height));
  out.bitmap.has_alpha = has_alpha;
  session.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    session.rows[y] = reinterpret_cast<png_bytep>(out.bitmap.row(static_cast<int>(y)));
  }
  png_read_image(png, session.rows.data());
  return true;
}

}  // namespace

Decoded DecodePng(std::span<const uint8_t> bytes) {
  if (bytes.size() < kPngSignatureSize || png_sig_cmp(bytes.data(), 0, kPngSignatureSize) != 0) {
    return Decoded::failure("Not a PNG file");
  }
  if (!ChunksBeforeImageDataFit(bytes)) {
    return Decoded::failure("Damaged PNG file: a chunk runs past the end of the file");
  }
  PngSession session;
  session.bytes = bytes;
  PngReadHandle handle(session);
  if (!handle.png() || !handle.info()) return Decoded::failure("Out of memory decoding PNG file");

  Decoded decoded;
  if (!ReadPng(session, handle.png(), handle.info(), decoded)) {
    return Decoded::failure(std::string("Damaged PNG file: ") + session.message);
  }
  return decoded;
}

}  // namespace platform
