#include "platform/linux/readable_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace platform {

ReadableWatcher::ReadableWatcher(int fd, std::function<void()> wake) : fd_(fd), wake_(std::move(wake)) {
  stop_fd_ = eventfd(0, EFD_CLOEXEC);
  if (stop_fd_ < 0) throw std::runtime_error("cannot make an event descriptor");
  thread_ = std::thread([this] { Watch(); });
}

ReadableWatcher::~ReadableWatcher() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  served_changed_.notify_all();
  const uint64_t one = 1;
  while (write(stop_fd_, &one, sizeof one) < 0 && errno == EINTR) {
  }
  thread_.join();
  close(stop_fd_);
}

void ReadableWatcher::Served() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++served_;
  }
  served_changed_.notify_all();
}

void ReadableWatcher::Watch() {
  for (;;) {
    uint64_t seen = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
      seen = served_;
    }
    pollfd fds[2] = {{.fd = fd_, .events = POLLIN, .revents = 0}, {.fd = stop_fd_, .events = POLLIN, .revents = 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if (fds[0].revents == 0) continue;
    wake_();
    // Until the owner has read it, the descriptor stays readable: polling it
    // again now would only wake the owner over and over. A serving that came
    // since `seen` was taken may have read it already; the poll then sleeps.
    std::unique_lock<std::mutex> lock(mutex_);
    served_changed_.wait(lock, [&] { return served_ != seen || stopping_; });
  }
}

}  // namespace platform
