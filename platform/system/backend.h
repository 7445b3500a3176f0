#pragma once

#include <concepts>

#include "platform/system/audio_system.h"
#include "platform/system/clock.h"
#include "platform/system/display_modes.h"
#include "platform/system/media_controls.h"
#include "platform/system/window_system.h"

namespace platform {

// Everything the program needs from the machine it runs on, as the parts
// that provide it. A backend is a set of these, each implemented where it
// belongs: on a screen, SdlBackend gives the clock, the windows and the
// display modes, and SdlAudio the sound; HeadlessBackend gives all of them
// for the tests. The system's media controls are a part only where the
// system has them. All calls come from the UI thread except where a method
// says otherwise.
struct Backend {
  Clock& clock;
  WindowSystem& window;
  DisplayModes& display;
  AudioOutputs& audio;
  MediaControls& media;

  Backend(Clock& clock_part, WindowSystem& window_part, DisplayModes& display_part, AudioOutputs& audio_part,
          MediaControls& media_part = NoMediaControls())
      : clock(clock_part), window(window_part), display(display_part), audio(audio_part), media(media_part) {}
  // One object that provides every part, the media controls included where it has them.
  template <class AllParts>
    requires std::derived_from<AllParts, Clock> && std::derived_from<AllParts, WindowSystem> &&
             std::derived_from<AllParts, DisplayModes> && std::derived_from<AllParts, AudioOutputs>
  Backend(AllParts& all) : Backend(all, all, all, all, MediaOf(all)) {}  // NOLINT(google-explicit-constructor)

 private:
  // The controls of a system without any: they do nothing and hold nothing,
  // so every program may share them.
  static MediaControls& NoMediaControls() {
    static MediaControls none;
    return none;
  }
  template <class AllParts>
  static MediaControls& MediaOf(AllParts& all) {
    if constexpr (std::derived_from<AllParts, MediaControls>) {
      return all;
    } else {
      return NoMediaControls();
    }
  }
};

}  // namespace platform
