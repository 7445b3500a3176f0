#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/files/magazine_source.h"

namespace check {

// One module file for the music library, and what it made of it.
struct ModuleJob {
  std::string path;
  bool loads = false;
  std::string error;  // the library's reason when it does not load
  std::string title;  // the module's own name, UTF-8
  uint32_t play_time_ms = 0;
};

// A job that loads modules from `magazine` as the jukebox does, with a music
// library of its own: each thread that loads modules needs one.
std::function<void(ModuleJob&)> ModuleLoader(std::shared_ptr<const platform::MagazineSource> magazine);

}  // namespace check
