/*
 * Decodes in two stages: the header record yields the picture size and the transform from device
 * pixels to the picture, then the records behind it go one by one to an EmfPlayer, which does the
 * drawing. The size has to pass its check before the player is built with it. The loop ends at the
 * end-of-file record, at an impossible record size or when the data runs out, and whatever was
 * drawn by then is returned as the picture.
 */
#include "platform/codecs/emf_decoder.h"

#include <cmath>

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/emf_player.h"
#include "platform/codecs/picture_size.h"

namespace platform {
namespace {

constexpr uint32_t kHeaderRecord = 1;
constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
// The fields ReadHeader takes, from the type to the millimetre sizes, add up to exactly these 88
// bytes.
constexpr std::size_t kHeaderRecordMinSize = 88;
constexpr std::size_t kRecordHeaderSize = 8;  // type, size in bytes
constexpr std::size_t kRecordAlignment = 4;
constexpr double kScreenDpi = 96;
constexpr double kHundredthsMmPerInch = 2540;
constexpr double kHundredthsPerMm = 100;

// Doubles hold any 32-bit coordinate exactly, so right minus left cannot overflow as it could in
// int32_t.
struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

Rect ReadRect(ByteReader& reader) {
  Rect r;
  r.left = reader.i32();
  r.top = reader.i32();
  r.right = reader.i32();
  r.bottom = reader.i32();
  return r;
}

struct EmfHeader {
  std::size_t size = 0;
  std::size_t handle_count = 0;
  int64_t width = 0;
  int64_t height = 0;
  // Maps the recording device's pixels onto the picture.
  MetafileTransform page;
};

std::string ReadHeader(std::span<const uint8_t> bytes, EmfHeader& header) {
  ByteReader reader(bytes);
  const uint32_t type = reader.u32();
  header.size = reader.u32();
  const Rect bounds = ReadRect(reader);  // device pixels, inclusive
  const Rect frame = ReadRect(reader);   // 0.01 mm, inclusive
  const uint32_t signature = reader.u32();
  reader.skip(3 * sizeof(uint32_t));  // version, file size, record count
  header.handle_count = reader.u16();
  reader.skip(sizeof(uint16_t) + 3 * sizeof(uint32_t));  // reserved, description, palette
  const double device_x = reader.i32(), device_y = reader.i32();
  const double millimetres_x = reader.i32(), millimetres_y = reader.i32();
  if (!reader.ok() || type != kHeaderRecord || signature != kSignature || header.size < kHeaderRecordMinSize ||
      header.size > bytes.size() || header.size % kRecordAlignment != 0) {
    return "Invalid EMF header";
  }

  // 2540 units of frame make 96 pixels; a frame of 13 units rounds to 0 and falls back to the
  // bounds.
  const double frame_width = frame.right - frame.left, frame_height = frame.bottom - frame.top;
  header.width = std::llround(frame_width * kScreenDpi / kHundredthsMmPerInch);
  header.height = std::llround(frame_height * kScreenDpi / kHundredthsMmPerInch);
  if (header.width > 0 && header.height > 0) {
    // The recording device's pixels per 0.01 mm; 96 dpi when it does not say.
    const bool device_known = device_x > 0 && device_y > 0 && millimetres_x > 0 && millimetres_y > 0;
    const double per_x = device_known ? device_x / (millimetres_x * kHundredthsPerMm) : kScreenDpi / kHundredthsMmPerInch;
    const double per_y = device_known ? device_y / (millimetres_y * kHundredthsPerMm) : kScreenDpi / kHundredthsMmPerInch;
    // For a frame 2540 wide and a device of 1920 pixels over 254 mm, the frame covers 192 device
    // pixels but the picture is 96 wide, so the scale is 0.5. A frame starting at 1270 begins at
    // device pixel 96, giving an offset of -48.
    header.page.scale_x = header.width / (frame_width * per_x);
    header.page.scale_y = header.height / (frame_height * per_y);
    header.page.offset_x = -frame.left * per_x * header.page.scale_x;
    header.page.offset_y = -frame.top * per_y * header.page.scale_y;
  } else {
    // Both edges belong to the bounds, hence the 1: left 10 and right 109 make 100 pixels, and the
    // offset of -10 brings the left edge to 0.
    header.width = static_cast<int64_t>(bounds.right - bounds.left) + 1;
    header.height = static_cast<int64_t>(bounds.bottom - bounds.top) + 1;
    header.page.offset_x = -bounds.left;
    header.page.offset_y = -bounds.top;
  }
  return CheckPictureSize(header.width, header.height);
}

}  // namespace

Decoded DecodeEmf(std::span<const uint8_t> bytes) {
  EmfHeader header;
  if (std::string error = ReadHeader(bytes, header); !error.empty()) return Decoded::failure(error);
  EmfPlayer player(static_cast<int>(header.width), static_cast<int>(header.height), header.page, header.handle_count);
  // A record whose size is impossible ends the drawing, like the end-of-file record.
  ByteReader reader(bytes, header.size);
  while (reader.remaining() >= kRecordHeaderSize) {
    const std::size_t start = reader.offset();
    const uint32_t type = reader.u32();
    const uint32_t size = reader.u32();
    // The size counts the record's own 8 bytes, so a smaller one would wrap the parameter length
    // below, and 0 would never advance. Comparing with the bytes left avoids adding an unchecked
    // size to start.
    if (size < kRecordHeaderSize || size % kRecordAlignment != 0 || size > bytes.size() - start) break;
    if (!player.Play(type, bytes.subspan(start + kRecordHeaderSize, size - kRecordHeaderSize))) break;
    // Play reads the parameters through its own reader, so this one still stands just after the
    // record header and must be moved by the declared size.
    reader.seek(start + size);
  }
  Decoded decoded;
  decoded.bitmap = player.TakeBitmap();
  return decoded;
}

}  // namespace platform
