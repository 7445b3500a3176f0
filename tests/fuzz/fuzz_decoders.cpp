// Feeds every picture decoder the same bytes. Decoders must return a picture
// or a message for any input: libFuzzer with AddressSanitizer turns a crash,
// an out-of-bounds access or a runaway allocation into a report.
//
//   fuzz_decoders -max_total_time=120 corpus_dir seed_dirs...
//   FUZZ_DECODER=bmp fuzz_decoders corpus_dir bmp_files_dir
//
// Without FUZZ_DECODER the first byte picks the decoder, so one corpus
// serves them all; with it, one decoder gets whole files. An input
// that crashes a decoder becomes a test case beside that decoder's tests.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/codecs/decoder.h"

namespace {

constexpr const char* kExtensions[] = {"bmp", "ico", "wmf", "emf", "jpg", "png"};
constexpr std::size_t kDecoderCount = sizeof(kExtensions) / sizeof(kExtensions[0]);

// Checks the decoder's promise: a whole picture, or no picture and a message.
void CheckResult(const platform::Decoded& decoded) {
  if (decoded.ok()) {
    const auto& b = decoded.bitmap;
    if (b.empty() || b.pixels.size() != static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height)) {
      std::abort();
    }
  } else if (!decoded.bitmap.pixels.empty()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* only = std::getenv("FUZZ_DECODER");
  if (only) {
    CheckResult(platform::FindDecoder(only)(std::span(data, size)));
    return 0;
  }
  const auto decode = platform::FindDecoder(kExtensions[data[0] % kDecoderCount]);
  CheckResult(decode(std::span(data + 1, size - 1)));
  return 0;
}
