#include "platform/codecs/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codecs/picture_size.h"

namespace platform {
namespace {

constexpr int kCmykComponents = 4;
constexpr unsigned kFullIntensity = 255;
// A progressive file may hold any number of scans, each a full pass over the
// coefficients; a few hundred is far beyond what encoders write, and stopping
// there keeps a hostile file from spinning for minutes.
constexpr int kMaxScans = 500;
// Working memory libjpeg may take beside the picture itself (progressive
// files keep every coefficient of the picture).
constexpr long kMaxWorkingMemory = 1536L << 20;
// Room for our words around libjpeg's message.
constexpr std::size_t kMessagePrefixRoom = 64;

// libjpeg's error manager extended with what our callbacks share. It lives
// outside the setjmp frame so that a longjmp never skips a C++ destructor.
struct JpegSession {
  jpeg_error_mgr error_manager{};
  jpeg_progress_mgr progress{};
  jmp_buf jump{};
  char message[JMSG_LENGTH_MAX + kMessagePrefixRoom] = {};
  std::vector<uint8_t> cmyk_row;
};

JpegSession& SessionOf(j_common_ptr cinfo) {
  // error_manager is the first member, so the manager's address is the session's.
  return *reinterpret_cast<JpegSession*>(cinfo->err);
}

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
  JpegSession& session = SessionOf(cinfo);
  if (cinfo->err->msg_code == JERR_BAD_PRECISION) {
    std::snprintf(session.message, sizeof session.message,
                  "JPEG files with %d-bit samples are not supported", cinfo->err->msg_parm.i[0]);
  } else {
    char detail[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, detail);
    std::snprintf(session.message, sizeof session.message, "Damaged JPEG file: %s", detail);
  }
  std::longjmp(session.jump, 1);
}

// Warnings ("Premature end of JPEG file", "Corrupt JPEG data") mean libjpeg
// carried on with what it had; the partial picture is still shown, so they
// are counted the way libjpeg expects but not printed.
void OnJpegMessage(j_common_ptr cinfo, int level) {
  if (level < 0) ++cinfo->err->num_warnings;
}

void LimitScans(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
    JpegSession& session = SessionOf(cinfo);
    std::snprintf(session.message, sizeof session.message, "Damaged JPEG file: too many scans");
    std::longjmp(session.jump, 1);
  }
}

// Owns the decompressor; destroying it also releases all of libjpeg's memory.
class JpegDecompressor {
 public:
  explicit JpegDecompressor(JpegSession& session) {
    cinfo_.err = jpeg_std_error(&session.error_manager);
    session.error_manager.error_exit = OnJpegError;
    session.error_manager.emit_message = OnJpegMessage;
    session.progress.progress_monitor = LimitScans;
  }
  ~JpegDecompressor() {
    if (created_) jpeg_destroy_decompress(&cinfo_);
  }
  JpegDecompressor(const JpegDecompressor&) = delete;
  JpegDecompressor& operator=(const JpegDecompressor&) = delete;

  // Must be called inside the setjmp frame: creation itself can fail.
  void Create(JpegSession& session) {
    jpeg_create_decompress(&cinfo_);
    created_ = true;
    cinfo_.progress = &session.progress;
    cinfo_.mem->max_memory_to_use = kMaxWorkingMemory;
  }
  jpeg_decompress_struct* get() { return &cinfo_; }

 private:
  jpeg_decompress_struct cinfo_{};
  bool created_ = false;
};

// Adobe applications write CMYK with every sample inverted (255 is no ink);
// other writers store ink amounts as they are.
uint32_t CmykToArgb(const uint8_t* cmyk, bool inverted) {
  unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
  if (!inverted) {
    c = kFullIntensity - c;
    m = kFullIntensity - m;
    y = kFullIntensity - y;
    k = kFullIntensity - k;
  }
  // Each inverted sample is the light that ink lets through.
  return rgb(static_cast<uint8_t>(c * k / kFullIntensity), static_cast<uint8_t>(m * k / kFullIntensity),
             static_cast<uint8_t>(y * k / kFullIntensity));
}

bool IsCmyk(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// The one place that calls libjpeg: its errors longjmp back here. Returns
// false with the message in `session.message`.
bool ReadJpeg(JpegSession& session, JpegDecompressor& decompressor, std::span<const uint8_t> bytes,
              Decoded& out) {
  if (setjmp(session.jump)) return false;

  decompressor.Create(session);
  j_decompress_ptr cinfo = decompressor.get();
  jpeg_mem_src(cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(cinfo, TRUE);

  out.error = CheckPictureSize(cinfo->image_width, cinfo->image_height);
  if (!out.ok()) return true;

  const bool cmyk = IsCmyk(cinfo->jpeg_color_space);
  if (cmyk) {
    cinfo->out_color_space = JCS_CMYK;
  } else {
    // Four bytes a pixel straight into the picture, the fourth set to 0xFF.
    cinfo->out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  }
  jpeg_start_decompress(cinfo);

  out.bitmap = Bitmap(static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height));
  if (cmyk) session.cmyk_row.resize(std::size_t{cinfo->output_width} * kCmykComponents);
  while (cinfo->output_scanline < cinfo->output_height) {
    const int y = static_cast<int>(cinfo->output_scanline);
    JSAMPROW row = cmyk ? session.cmyk_row.data() : reinterpret_cast<JSAMPROW>(out.bitmap.row(y));
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) break;
    if (cmyk) {
      uint32_t* target = out.bitmap.row(y);
      for (JDIMENSION x = 0; x < cinfo->output_width; ++x) {
        target[x] = CmykToArgb(&session.cmyk_row[std::size_t{x} * kCmykComponents], cinfo->saw_Adobe_marker);
      }
    }
  }
  // The picture is complete; what follows the last scan does not matter, so
  // the decompressor is dropped rather than finished.
  return true;
}

}  // namespace

Decoded DecodeJpeg(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return Decoded::failure("Damaged JPEG file: empty file");
  JpegSession session;
  JpegDecompressor decompressor(session);
  Decoded decoded;
  if (!ReadJpeg(session, decompressor, bytes, decoded)) return Decoded::failure(session.message);
  return decoded;
}

}  // namespace platform
