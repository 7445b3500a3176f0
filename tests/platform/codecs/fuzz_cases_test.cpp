#include <gtest/gtest.h>

#include <string>

#include "platform/codecs/decoder.h"
#include "tests/platform/codecs/codec_test_support.h"

namespace platform {
namespace {

// Inputs that once crashed or hung a decoder, found by the fuzz target
// (tests/fuzz/fuzz_decoders.cpp). Each file is named after the decoder that
// failed on it ("bmp-...", "emf-...") and is fed to every decoder: all must
// give either a whole picture or a message.
TEST(FuzzCases, EveryDecoderSurvivesEveryCase) {
  const std::filesystem::path dir = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/platform/codecs/fuzz_cases";
  const auto cases = testing::FilesIn(dir, ".bin");
  if (cases.empty()) GTEST_SKIP() << "no fuzz cases in " << dir;
  for (const auto& path : cases) {
    const auto bytes = testing::ReadFileBytes(path);
    for (const char* extension : {"bmp", "ico", "wmf", "emf", "jpg", "png"}) {
      SCOPED_TRACE(path.filename().string() + " as " + extension);
      const Decoded decoded = FindDecoder(extension)(bytes);
      if (decoded.ok()) {
        EXPECT_FALSE(decoded.bitmap.empty());
        EXPECT_EQ(decoded.bitmap.pixels.size(),
                  static_cast<std::size_t>(decoded.bitmap.width) * static_cast<std::size_t>(decoded.bitmap.height));
      } else {
        EXPECT_TRUE(decoded.bitmap.pixels.empty());
        EXPECT_EQ(decoded.error.find('\n'), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace platform
