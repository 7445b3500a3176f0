#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace check {

// One file for the picture loader, and what it made of it.
struct PictureJob {
  std::string path;
  int width = 0;
  int height = 0;
  std::string error;  // the loader's message; empty when it decoded
};

// Decodes every job's file with the reader's picture loader, on as many
// threads as the machine has cores: the files are independent, and decoding
// them is most of a check's time. `done` is called from the calling thread.
void DecodePictures(std::vector<PictureJob>& jobs, const std::function<void(std::size_t done)>& done);

}  // namespace check
