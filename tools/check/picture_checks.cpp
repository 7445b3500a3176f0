#include "tools/check/picture_checks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include "platform/ui/picture_loader.h"

namespace check {

namespace {

void Decode(PictureJob& job) {
  try {
    const platform::Bitmap picture = ui::LoadPictureFile(job.path);
    job.width = picture.width;
    job.height = picture.height;
  } catch (const std::bad_alloc&) {
    job.error = "Out of memory while decoding the picture";
  } catch (const std::exception& e) {
    job.error = e.what();
  }
}

}  // namespace

void DecodePictures(std::vector<PictureJob>& jobs, const std::function<void(std::size_t done)>& done) {
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> finished{0};
  const auto work = [&] {
    for (std::size_t k = next++; k < jobs.size(); k = next++) {
      Decode(jobs[k]);
      ++finished;
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  if (!done) {
    work();
  } else {
    // The calling thread reports progress while the workers decode.
    std::thread last(work);
    while (finished < jobs.size()) {
      done(finished);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    last.join();
    done(finished);
  }
  for (std::thread& w : workers) w.join();
}

}  // namespace check
