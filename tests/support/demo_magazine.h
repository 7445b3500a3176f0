#pragma once

#include <string>

namespace testing_support {

// The demo magazine that the build lays out beside the program, with a
// trailing separator; empty when it has not been generated, so that tests of
// it can skip.
std::string DemoFolder();

}  // namespace testing_support
