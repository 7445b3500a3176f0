#pragma once

#include <memory>
#include <utility>

#include "platform/system/audio_output.h"

namespace platform {

// What an AudioOutputs hands out: its own output, behind the plain
// interface, with a slot that names it while it is open. The slot is how the
// outputs reach it (device events, a virtual clock's samples); it is cleared
// when the program closes the output, unless a newer output took it.
template <class Output>
class TrackedOutput : public AudioOutput {
 public:
  TrackedOutput(Output*& slot, std::unique_ptr<Output> output) : slot_(slot), output_(std::move(output)) {
    slot_ = output_.get();
  }
  ~TrackedOutput() override {
    if (slot_ == output_.get()) slot_ = nullptr;
  }
  TrackedOutput(const TrackedOutput&) = delete;
  TrackedOutput& operator=(const TrackedOutput&) = delete;

  int sample_rate() const override { return output_->sample_rate(); }

 private:
  Output*& slot_;
  std::unique_ptr<Output> output_;
};

}  // namespace platform
