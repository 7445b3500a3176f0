/*
 * Returns the configured magazine folder only when its quorvel.png is a regular file.
 */
#include "tests/support/demo_magazine.h"

#include <filesystem>

namespace testing_support {

std::string DemoFolder() {
  const std::string folder = QUORVEL_MAGAZINE_DIR;
  return std::filesystem::is_regular_file(folder + "/quorvel.png") ? folder + "/" : std::string();
}

}  // namespace testing_support
