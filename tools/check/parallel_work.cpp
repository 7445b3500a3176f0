/*
 * Worker threads draw item numbers from one shared atomic counter, so a slow item holds up one
 * thread and the rest go on.
 */
#include "tools/check/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace check {

void RunInParallel(std::size_t count, const std::function<std::function<void(std::size_t)>()>& make_job,
                   const std::function<void(std::size_t done)>& progress) {
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> finished{0};
  const auto work = [&] {
    const std::function<void(std::size_t)> job = make_job();
    for (std::size_t k = next++; k < count; k = next++) {
      job(k);
      ++finished;
    }
  };
  // hardware_concurrency may return 0 when unknown; the clamp then still starts one worker.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
  // The calling thread only reports progress while the workers run.
  while (progress && finished < count) {
    progress(finished);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The workers use this call's locals by reference, so they must end before it returns.
  for (std::thread& w : workers) w.join();
  if (progress) progress(finished);
}

}  // namespace check
