#pragma once

#include <string>

#include "platform/ui/exception.h"
#include "platform/ui/picture_loader.h"

namespace testing_support {

// What the picture loader says when it refuses a file; empty when it loads it.
inline std::string PictureLoadError(const std::string& path) {
  try {
    ui::LoadPictureFile(path);
  } catch (const ui::Exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace testing_support
