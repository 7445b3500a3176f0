#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_audio_output.h"
#include "platform/system/audio_system.h"

namespace quorvel_test {

// The sound outputs of a machine: a headless output the test advances by
// hand, or none at all when `has_output` is false.
class FakeAudioOutputs : public platform::AudioOutputs {
 public:
  // The output handed out, which notes when the library closes it.
  class Output : public platform::HeadlessAudioOutput {
   public:
    Output(int rate, platform::AudioSource& source, bool& closed)
        : HeadlessAudioOutput(rate, source), closed_(closed) {
      closed_ = false;
    }
    ~Output() override { closed_ = true; }

   private:
    bool& closed_;
  };

  explicit FakeAudioOutputs(bool has_output = true) : has_output_(has_output) {}

  // The last output opened; valid while `output_closed` is false.
  Output* output = nullptr;
  bool output_closed = true;
  int opens = 0;
  int requested_rate = 0;

  std::unique_ptr<platform::AudioOutput> open_audio(int rate, platform::AudioSource& source) override {
    ++opens;
    requested_rate = rate;
    if (!has_output_) return nullptr;
    auto opened = std::make_unique<Output>(rate, source, output_closed);
    output = opened.get();
    return opened;
  }

 private:
  bool has_output_;
};

}  // namespace quorvel_test
