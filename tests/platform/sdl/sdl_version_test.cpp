/*
 * Checks that the version text gives both SDL versions as major.minor.patch, the linked one first,
 * and names the running one even when the two are equal.
 */
#include "platform/sdl/sdl_version.h"

#include <gtest/gtest.h>

namespace {

TEST(SdlVersionText, NamesTheBuiltVersionFirstAndTheRunningOneSecond) {
  // 255 is the most a field of SDL_version can hold.
  struct Case {
    SDL_version linked;
    SDL_version running;
    const char* text;
  } cases[] = {
      {{2, 32, 4}, {2, 32, 4}, "SDL 2.32.4 (running 2.32.4)"},
      // A shared SDL swapped under the program: both must show.
      {{2, 26, 5}, {2, 32, 10}, "SDL 2.26.5 (running 2.32.10)"},
      {{2, 0, 0}, {2, 255, 255}, "SDL 2.0.0 (running 2.255.255)"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SdlVersionText(c.linked, c.running), c.text);
}

}  // namespace
