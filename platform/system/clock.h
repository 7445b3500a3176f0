#pragma once

#include <cstdint>

namespace platform {

// The machine's millisecond clock: real time on a screen, virtual time in
// the tests, which move it by hand.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start, wrapping modulo 2^32.
  virtual uint32_t tick_count() = 0;
};

}  // namespace platform
