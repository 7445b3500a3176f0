/*
 * Turns the SDL key of a key event into the number the rest of the program knows it by.
 * TranslateSdlEvent asks for it on presses and releases alike. Keypad digits and the period are
 * looked up first, then letters and digits are computed, and the other keys come from a table. No
 * state is kept between calls.
 */
#include "platform/sdl/sdl_keymap.h"

namespace platform {

namespace {

struct KeyRow {
  SDL_Keycode sdl;
  int vk;
};

// Left and right Shift, Ctrl and Alt share one code each, as do Return and keypad Enter, so
// callers cannot tell them apart.
constexpr KeyRow kKeys[] = {
    {SDLK_BACKSPACE, 8},  {SDLK_TAB, 9},       {SDLK_RETURN, 13},   {SDLK_LSHIFT, 16},  {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},     {SDLK_RCTRL, 17},    {SDLK_LALT, 18},     {SDLK_RALT, 18},    {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},  {SDLK_ESCAPE, 27},   {SDLK_SPACE, 32},    {SDLK_PAGEUP, 33},  {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},       {SDLK_HOME, 36},     {SDLK_LEFT, 37},     {SDLK_UP, 38},      {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},      {SDLK_INSERT, 45},   {SDLK_DELETE, 46},   {SDLK_F1, 112},     {SDLK_F2, 113},
    {SDLK_F3, 114},       {SDLK_F4, 115},      {SDLK_F5, 116},      {SDLK_F6, 117},     {SDLK_F7, 118},
    {SDLK_F8, 119},       {SDLK_F9, 120},      {SDLK_F10, 121},     {SDLK_F11, 122},    {SDLK_F12, 123},
    {SDLK_KP_ENTER, 13},  {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109},
    {SDLK_KP_DIVIDE, 111},
    // The media keys; SDL gives Windows' media keys these codes too.
    {SDLK_AUDIONEXT, 0xB0}, {SDLK_AUDIOPREV, 0xB1}, {SDLK_AUDIOSTOP, 0xB2}, {SDLK_AUDIOPLAY, 0xB3},
};

// The keypad's digit keys: their code with Num Lock off, then on.
struct KeypadRow {
  SDL_Keycode sdl;
  int without_num_lock;
  int with_num_lock;
};

// With Num Lock off, keypad 4 gives 37, the same code as the left arrow in kKeys; with it on, 100.
constexpr KeypadRow kKeypad[] = {
    {SDLK_KP_0, 45, 96},  {SDLK_KP_1, 35, 97},  {SDLK_KP_2, 40, 98},  {SDLK_KP_3, 34, 99},
    {SDLK_KP_4, 37, 100}, {SDLK_KP_5, 12, 101}, {SDLK_KP_6, 39, 102}, {SDLK_KP_7, 36, 103},
    {SDLK_KP_8, 38, 104}, {SDLK_KP_9, 33, 105}, {SDLK_KP_PERIOD, 46, 110},
};

}  // namespace

int VirtualKeyFromSdl(const SDL_Keysym& keysym) {
  const SDL_Keycode key = keysym.sym;
  // Num Lock is read from the event itself, not from the keyboard's present state.
  const bool num_lock = (keysym.mod & KMOD_NUM) != 0;
  for (const KeypadRow& row : kKeypad) {
    if (row.sdl == key) return num_lock ? row.with_num_lock : row.without_num_lock;
  }
  // Letters and digits share their codes with upper-case ASCII.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  // SDLK_7 gives '0' + 7, which is 55.
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  for (const KeyRow& row : kKeys) {
    if (row.sdl == key) return row.vk;
  }
  // The key event still goes out, with key 0.
  return 0;
}

}  // namespace platform
