#pragma once

#include <string>

#include "platform/files/magazine_source.h"

namespace check {

// One file for the picture loader, and what it made of it.
struct PictureJob {
  std::string path;
  int width = 0;
  int height = 0;
  std::string error;  // the loader's message; empty when it decoded
};

// Decodes the job's file, read from `magazine`, with the reader's picture loader.
void DecodePicture(const platform::MagazineSource& magazine, PictureJob& job);

}  // namespace check
