/*
 * Checks how SDL's events become the platform's own, or nothing at all. The events are built by
 * hand from zeroed structures and given straight to TranslateSdlEvent, so no window or SDL
 * start-up is needed. Each call also passes the main window's SDL id: an event of that window
 * comes out with window 0, one of another window with its SDL id. Keys come out as Windows
 * virtual-key codes.
 */
#include <gtest/gtest.h>

#include "platform/sdl/sdl_events.h"

namespace {

using platform::EventKind;
using platform::MouseButton;
using platform::TranslateSdlEvent;

// Neither id is 0, so a 0 in a result can only come from the translation and not from an id passed
// through.
constexpr uint32_t kMainWindow = 3;
constexpr uint32_t kBoxWindow = 7;

// The position 40, 290 is what the button test expects back unchanged.
SDL_Event Button(uint32_t type, uint8_t button, uint32_t window = kMainWindow) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.windowID = window;
  e.button.x = 40;
  e.button.y = 290;
  return e;
}

// `mod` carries the lock and modifier state at the time of the press; Num Lock is read from there.
SDL_Event Key(SDL_Keycode sym, uint16_t mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.windowID = kMainWindow;
  return e;
}

TEST(SdlEvents, LeftRightAndMiddleAreTheOnlyButtons) {
  struct Case {
    uint8_t sdl;
    std::optional<MouseButton> button;
  } cases[] = {
      {SDL_BUTTON_LEFT, MouseButton::Left},   {SDL_BUTTON_RIGHT, MouseButton::Right},
      {SDL_BUTTON_MIDDLE, MouseButton::Middle}, {SDL_BUTTON_X1, std::nullopt},
      {SDL_BUTTON_X2, std::nullopt},
  };
  for (const Case& c : cases) {
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      std::optional<platform::Event> e = TranslateSdlEvent(Button(type, c.sdl), kMainWindow);
      // Stops the test on a mismatch, since the lines below dereference both optionals. The X1 and
      // X2 buttons must give nothing for the press and for the release.
      ASSERT_EQ(e.has_value(), c.button.has_value()) << int(c.sdl);
      if (!e) continue;
      EXPECT_EQ(e->button, *c.button);
      EXPECT_EQ(e->kind, type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp);
      EXPECT_EQ(e->x, 40);
      EXPECT_EQ(e->y, 290);
    }
  }
}

TEST(SdlEvents, EventsNameTheirWindowAndACloseIsAQuitForIt) {
  EXPECT_EQ(TranslateSdlEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), kMainWindow)->window, 0u);
  EXPECT_EQ(TranslateSdlEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kBoxWindow), kMainWindow)->window,
            kBoxWindow);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = kMainWindow;
  std::optional<platform::Event> quit = TranslateSdlEvent(close, kMainWindow);
  ASSERT_TRUE(quit.has_value());
  EXPECT_EQ(quit->kind, EventKind::Quit);
  EXPECT_EQ(quit->window, 0u);
  close.window.windowID = kBoxWindow;
  EXPECT_EQ(TranslateSdlEvent(close, kMainWindow)->window, kBoxWindow);
  // SDL's own quit follows the last window's close; it is not a second request.
  SDL_Event sdl_quit{};
  // The close above has already given one Quit, so passing this on would ask to quit twice.
  sdl_quit.type = SDL_QUIT;
  EXPECT_FALSE(TranslateSdlEvent(sdl_quit, kMainWindow).has_value());
}

TEST(SdlEvents, ALostRenderDeviceOrTargetAsksForTheWholeFrame) {
  for (uint32_t type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
    SDL_Event reset{};
    reset.type = type;
    std::optional<platform::Event> lost = TranslateSdlEvent(reset, kMainWindow);
    ASSERT_TRUE(lost.has_value()) << type;
    EXPECT_EQ(lost->kind, EventKind::FrameLost);
    // No window id is set in these events; the loss is reported for the main window.
    EXPECT_EQ(lost->window, 0u);
  }
}

TEST(SdlEvents, TheKeypadFollowsNumLock) {
  // Keypad 8 is the Up key (38) without Num Lock and the numpad digit (104) with it; keypad 5 is
  // Clear (12) or 101. The real arrow and page keys ignore the lock, and SDL's lower-case r
  // becomes the upper-case letter Windows uses as its code.
  struct Case {
    SDL_Keycode sdl;
    int without_num_lock;
    int with_num_lock;
  } cases[] = {
      {SDLK_KP_8, 38, 104}, {SDLK_KP_2, 40, 98}, {SDLK_KP_9, 33, 105}, {SDLK_KP_3, 34, 99},
      {SDLK_KP_5, 12, 101}, {SDLK_UP, 38, 38},   {SDLK_PAGEDOWN, 34, 34}, {SDLK_r, 'R', 'R'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslateSdlEvent(Key(c.sdl, KMOD_NONE), kMainWindow)->key, c.without_num_lock) << c.sdl;
    EXPECT_EQ(TranslateSdlEvent(Key(c.sdl, KMOD_NUM), kMainWindow)->key, c.with_num_lock) << c.sdl;
  }
}

TEST(SdlEvents, TheMediaKeysAreWindowsMediaKeys) {
  struct Case {
    SDL_Keycode sdl;
    int vk;
  } cases[] = {
      {SDLK_AUDIOPLAY, platform::kVkMediaPlayPause},
      {SDLK_AUDIOSTOP, platform::kVkMediaStop},
      {SDLK_AUDIONEXT, platform::kVkMediaNextTrack},
      {SDLK_AUDIOPREV, platform::kVkMediaPrevTrack},
      {SDLK_AUDIOMUTE, 0},  // the volume is the system's
  };
  for (const Case& c : cases) {
    std::optional<platform::Event> e = TranslateSdlEvent(Key(c.sdl, KMOD_NONE), kMainWindow);
    // The mute key too must give an event, with key 0, rather than none.
    ASSERT_TRUE(e.has_value()) << c.sdl;
    EXPECT_EQ(e->kind, EventKind::KeyDown) << c.sdl;
    EXPECT_EQ(e->key, c.vk) << c.sdl;
  }
}

}  // namespace
