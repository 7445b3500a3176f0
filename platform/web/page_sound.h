#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The page's sound: one AudioContext and, on the browser's audio thread, a
// player that plays the frames it is handed, in order, and asks for more
// when it holds less than it should. The page's main thread, where the
// program runs, only hands it frames: the player goes on playing what it
// holds while the program is busy. BrowserPageSound makes these calls into
// the page; the tests put a recording page in its place.
class PageSound {
 public:
  // Called on the program's thread when the player asks for `frames` more.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void FramesWanted(std::size_t frames) = 0;
  };

  virtual ~PageSound() = default;

  // Opens the page's audio at `rate` frames a second, holding about
  // `ahead_frames` ahead and asking for them `request_frames` at a time,
  // and still (not playing). False where the browser has no Web Audio with
  // worklets. `listener` must outlive the open sound.
  virtual bool open(int rate, std::size_t ahead_frames, std::size_t request_frames, Listener& listener) = 0;
  // Ends the page's audio; nothing is asked for from here on.
  virtual void close() = 0;

  // Frames of interleaved 16-bit stereo to play after those it holds. The
  // frames stay the caller's.
  virtual void queue(const int16_t* stereo, std::size_t frames) = 0;
  // Plays what it holds, waking the audio if it rests.
  virtual void play() = 0;
  // Stops at once, keeping what it holds unplayed.
  virtual void hold() = 0;
  // Drops what it holds.
  virtual void flush() = 0;
  // Lets the sound device go (the page's audio suspended); play() wakes it.
  virtual void rest() = 0;
};

}  // namespace platform
