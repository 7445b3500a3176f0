#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Watches a file descriptor from a thread of its own, for an owner whose
// thread sleeps in a wait it cannot add the descriptor to (SDL's wait for
// events). When there is something to read (or the other end is gone) it
// calls `wake` on its own thread, which must only end the owner's wait, and
// then waits until the owner has read what there was (Served), so that it
// wakes the owner once for each time the descriptor becomes readable.
class ReadableWatcher {
 public:
  ReadableWatcher(int fd, std::function<void()> wake);
  ~ReadableWatcher();
  ReadableWatcher(const ReadableWatcher&) = delete;
  ReadableWatcher& operator=(const ReadableWatcher&) = delete;

  // Called by the owner after reading what the descriptor had.
  void Served();

 private:
  void Watch();

  const int fd_;
  const std::function<void()> wake_;
  // Readable when the watcher is to end.
  int stop_fd_ = -1;
  std::mutex mutex_;
  std::condition_variable served_changed_;
  uint64_t served_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
