// Every input the fuzz targets found that hurt a decoder stays here as a
// fixture (tests/fuzz/regressions/<format>/), with what the loader must now
// say about it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/picture_load_error.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFindings = fs::path(QUORVEL_SOURCE_DIR) / "tests" / "fuzz" / "regressions";

TEST(FuzzFindings, EachIsRefusedWithItsMessage) {
  const struct {
    const char* file;
    const char* message;
    const char* was;
  } cases[] = {
      {"png/text_chunk_claims_1.5GB.png", "Damaged PNG file: a chunk runs past the end of the file",
       "a 74-byte file had libpng allocate and clear 1.5 GB, for half a minute"},
      {"png/text_chunk_header_at_the_end_claims_1.7GB.png", "Damaged PNG file: a chunk runs past the end of the file",
       "the same with only the chunk's header left at the end of the file"},
  };
  std::set<std::string> covered;
  for (const auto& c : cases) {
    EXPECT_EQ(testing_support::PictureLoadError((kFindings / c.file).string()), c.message) << c.file << " (" << c.was << ")";
    covered.insert(c.file);
  }
  // A finding added without its expected message is a test left unwritten.
  for (const auto& entry : fs::recursive_directory_iterator(kFindings)) {
    if (!entry.is_regular_file()) continue;
    const std::string file = fs::relative(entry.path(), kFindings).string();
    EXPECT_TRUE(covered.count(file)) << file << " has no case here";
  }
}

}  // namespace
