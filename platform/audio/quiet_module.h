#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include <libopenmpt/libopenmpt.hpp>

namespace platform {

// A libopenmpt module that never prints. libopenmpt writes a module's warnings
// (a damaged file, an external sample it cannot load) to the log stream the
// module was made with, for as long as the module lives; so each module owns a
// stream without a buffer, which drops everything. One shared stream would be
// written from the UI thread and the output thread at once.
struct QuietModule {
  // Throws openmpt::exception when `data` is not a module libopenmpt can load.
  explicit QuietModule(const std::vector<uint8_t>& data) : module(data.data(), data.size(), log) {}

  std::ostream log{nullptr};  // declared first: it must outlive `module`
  openmpt::module module;
};

}  // namespace platform
