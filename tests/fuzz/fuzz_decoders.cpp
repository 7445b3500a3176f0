// Feeds every picture decoder the same bytes. Decoders must return a picture
// or a message for any input: libFuzzer with AddressSanitizer turns a crash,
// an out-of-bounds access or a runaway allocation into a report.
//
//   fuzz_decoders -max_total_time=120 corpus_dir seed_dirs...
//
// The first byte picks the decoder, so one corpus serves them all; the
// inputs that crashed once live in tests/platform/codecs/fuzz_cases.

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
  // Set FUZZ_DECODER=<extension> to fuzz one decoder with whole files.
  static const char* only = std::getenv("FUZZ_DECODER");
  if (only) {
    CheckResult(platform::FindDecoder(only)(std::span(data, size)));
    return 0;
  }
  const auto decode = platform::FindDecoder(kExtensions[data[0] % kDecoderCount]);
  CheckResult(decode(std::span(data + 1, size - 1)));
  return 0;
}
