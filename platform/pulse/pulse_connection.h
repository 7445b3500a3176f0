#pragma once

#include <pulse/pulseaudio.h>

#include <memory>

namespace platform {

// Holds libpulse's threaded main loop locked for a scope: every call on the
// connection, its context and its streams is made under it, and the loop's
// thread holds it while it runs their callbacks.
class PulseLock {
 public:
  explicit PulseLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~PulseLock() { pa_threaded_mainloop_unlock(loop_); }
  PulseLock(const PulseLock&) = delete;
  PulseLock& operator=(const PulseLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

// A connection to the sound server that speaks PulseAudio's protocol
// (PulseAudio itself, or PipeWire's server of it), with the thread of
// libpulse's threaded main loop that talks to it and runs the callbacks.
// The server may go away while the program runs; the connection is then
// gone until Reconnect() reaches a server again.
class PulseConnection {
 public:
  // Nothing when no server answers now. Never starts a server of its own.
  static std::unique_ptr<PulseConnection> Connect();
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  pa_threaded_mainloop* loop() const { return loop_; }

  // The calls below are made under a PulseLock.
  // The context, ready to make streams on; nullptr while there is none.
  pa_context* ready_context() const;
  // The connection is lost (the server went away) or no attempt is running.
  bool gone() const;
  // Starts a new connection in place of a lost one; gone() and
  // ready_context() tell later how it went.
  void Reconnect();
  // Waits, releasing the lock meanwhile, until the loop's thread signals
  // (a callback that wakes the waiter ran).
  void Wait() const { pa_threaded_mainloop_wait(loop_); }

 private:
  explicit PulseConnection(pa_threaded_mainloop* loop) : loop_(loop) {}

  static void OnContextState(pa_context* context, void* loop);
  void StartContext();
  void DropContext();

  pa_threaded_mainloop* loop_;
  pa_context* context_ = nullptr;
};

}  // namespace platform
