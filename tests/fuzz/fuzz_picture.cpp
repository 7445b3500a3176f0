// Feeds one picture decoder, through the picture loader, whatever bytes the
// fuzzer makes. The loader must give a whole picture or throw its error with
// a message, for any input: libFuzzer with AddressSanitizer and UBSan turns a
// crash, an out-of-bounds access, undefined behaviour or a runaway allocation
// into a report. Built once per format, the extension given at compile time
// (FUZZ_PICTURE_EXTENSION), so that each format has its own corpus and
// dictionary and its own share of the time.
//
//   fuzz_bmp -dict=tests/fuzz/dict/bmp.dict corpus/ tests/data/bmpsuite/g/
//
// Every input a run finds that crashes becomes a fixture beside the tests of
// its decoder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/codecs/decoder.h"
#include "platform/ui/exception.h"
#include "platform/ui/picture_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  try {
    const platform::Bitmap b = ui::DecodePicture(FUZZ_PICTURE_EXTENSION, std::span(data, size));
    // A picture that is given is whole and within the pixel bound.
    const auto pixels = static_cast<uint64_t>(b.width) * static_cast<uint64_t>(b.height);
    if (b.empty() || b.pixels.size() != pixels || pixels > platform::kMaxPicturePixels) std::abort();
  } catch (const ui::Exception& e) {
    // A refusal always says why.
    if (e.what()[0] == '\0') std::abort();
  }
  return 0;
}
