#pragma once

namespace platform {

// SDL started for the reader, with the hints it runs under, for as long as
// this lives: video and timers (sound opens its own subsystem), on a display
// that really shows something.
class SdlVideo {
 public:
  // Throws std::runtime_error when SDL can't start or has no real display.
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace platform
