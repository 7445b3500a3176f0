#pragma once

#include <concepts>

#include "platform/system/audio_outputs.h"
#include "platform/system/clock.h"
#include "platform/system/display_modes.h"
#include "platform/system/window_system.h"

namespace platform {

// Everything the program needs from the machine it runs on, as the parts
// that provide it. A backend is a set of these, each implemented where it
// belongs: on a screen, SdlBackend gives the clock, the windows and the
// display modes, and SdlAudio the sound; HeadlessBackend gives all four for
// the tests. All calls come from the UI thread except where a method says
// otherwise.
struct Backend {
  Clock& clock;
  WindowSystem& window;
  DisplayModes& display;
  AudioOutputs& audio;

  Backend(Clock& clock_part, WindowSystem& window_part, DisplayModes& display_part, AudioOutputs& audio_part)
      : clock(clock_part), window(window_part), display(display_part), audio(audio_part) {}
  // One object that provides every part.
  template <class AllParts>
    requires std::derived_from<AllParts, Clock> && std::derived_from<AllParts, WindowSystem> &&
             std::derived_from<AllParts, DisplayModes> && std::derived_from<AllParts, AudioOutputs>
  Backend(AllParts& all) : Backend(all, all, all, all) {}  // NOLINT(google-explicit-constructor)
};

}  // namespace platform
