#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "platform/linux/readable_watcher.h"

namespace {

// A pipe, and the count of wakes the watcher gave, which the test waits on.
class WatchedPipe : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(ends_), 0); }
  void TearDown() override {
    close(ends_[0]);
    close(ends_[1]);
  }

  void Wake() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++wakes_;
    }
    woken_.notify_all();
  }
  void WaitForWakes(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    woken_.wait(lock, [&] { return wakes_ >= count; });
  }
  int Wakes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return wakes_;
  }
  void Send() { ASSERT_EQ(write(ends_[1], "x", 1), 1); }
  // Reads what the pipe holds, as the owner serving it does.
  void Drain(int bytes) {
    char buffer[16];
    ASSERT_EQ(read(ends_[0], buffer, static_cast<size_t>(bytes)), bytes);
  }

  int ends_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable woken_;
  int wakes_ = 0;
};

TEST_F(WatchedPipe, EachTimeThereIsSomethingToReadTheOwnerIsWokenOnceUntilServed) {
  platform::ReadableWatcher watcher(ends_[0], [this] { Wake(); });
  Send();
  WaitForWakes(1);
  // More comes before the owner serves: the wake already given covers it.
  Send();
  Drain(2);
  EXPECT_EQ(Wakes(), 1);
  watcher.Served();
  Send();
  WaitForWakes(2);
  Drain(1);
  watcher.Served();
  Send();
  WaitForWakes(3);
}

TEST_F(WatchedPipe, TheWatcherEndsWhileWaitingForTheDescriptorOrForTheOwner) {
  {
    platform::ReadableWatcher idle(ends_[0], [this] { Wake(); });
  }
  EXPECT_EQ(Wakes(), 0);
  {
    platform::ReadableWatcher unserved(ends_[0], [this] { Wake(); });
    Send();
    WaitForWakes(1);
  }
  EXPECT_EQ(Wakes(), 1);
}

}  // namespace
