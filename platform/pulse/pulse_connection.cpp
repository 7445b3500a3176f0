/*
 * Opens a libpulse context on a threaded main loop and tracks whether it is usable. Connect()
 * blocks until the context is ready or has failed, woken by OnContextState, which signals from the
 * loop's thread at each state change. Reconnect() swaps in a new context on the same loop and
 * returns without waiting.
 */
#include "platform/pulse/pulse_connection.h"

namespace platform {

namespace {

constexpr char kApplicationName[] = "Quorvel";
constexpr int kNoWaitingWriter = 0;

// Still on the way to ready or failed.
bool Connecting(pa_context_state_t state) { return PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY; }

}  // namespace

std::unique_ptr<PulseConnection> PulseConnection::Connect() {
  pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
  if (loop == nullptr) return nullptr;
  std::unique_ptr<PulseConnection> connection(new PulseConnection(loop));
  if (pa_threaded_mainloop_start(loop) < 0) return nullptr;
  // Declared after `connection`, so a failed return unlocks before the destructor runs, which
  // takes the lock itself and stops the loop.
  PulseLock lock(loop);
  connection->StartContext();
  while (connection->context_ != nullptr && Connecting(pa_context_get_state(connection->context_))) connection->Wait();
  if (connection->ready_context() == nullptr) return nullptr;
  return connection;
}

PulseConnection::~PulseConnection() {
  {
    PulseLock lock(loop_);
    DropContext();
  }
  // Stopping joins the loop's thread, which needs the lock to finish, so the lock must be released
  // by now or both would hang.
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
}

pa_context* PulseConnection::ready_context() const {
  return context_ != nullptr && pa_context_get_state(context_) == PA_CONTEXT_READY ? context_ : nullptr;
}

bool PulseConnection::gone() const {
  return context_ == nullptr || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
}

void PulseConnection::Reconnect() {
  DropContext();
  StartContext();
}

void PulseConnection::OnContextState(pa_context* /*context*/, void* loop) {
  pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), kNoWaitingWriter);
}

void PulseConnection::StartContext() {
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), kApplicationName);
  if (context_ == nullptr) return;
  pa_context_set_state_callback(context_, &PulseConnection::OnContextState, loop_);
  // A desktop without a server plays through SDL instead: never start one.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) DropContext();
}

void PulseConnection::DropContext() {
  if (context_ == nullptr) return;
  // Disconnecting changes the state; with the callback cleared first, the dropped context signals
  // no waiter.
  pa_context_set_state_callback(context_, nullptr, nullptr);
  pa_context_disconnect(context_);
  pa_context_unref(context_);
  context_ = nullptr;
}

}  // namespace platform
