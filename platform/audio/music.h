#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct QuietModule;

// Load flags of MusicLibrary::BASS_MusicLoad that change how a music sounds.
inline constexpr uint32_t kMusicVolumeRamping = 0x200;     // soften volume steps (no clicks)
inline constexpr uint32_t kMusicLengthAtLoad = 0x8000;     // libopenmpt always measures at load
inline constexpr uint32_t kMusicNoInterpolation = 0x10000;  // zero-order hold, the crisp tracker sound

// One loaded music: its module file's bytes, what loading learnt from them and
// where its playing stands. The module that loading parsed to learn the title
// and the length is kept for the first play: nothing has been read from it, so
// it stands at the song's start as a new one would, and a track start parses
// its file once. Every later restart makes a new module from the bytes,
// because libopenmpt's own seek to 0 does not reset every voice (a restarted
// song would not sound like a first play). Not thread-safe: MusicLibrary
// guards every Music with its lock.
class Music {
 public:
  enum class State { Stopped, Playing, Paused };

  // libopenmpt restarts its volume ramps at every read, so a music reads in
  // steps of exactly this many frames, whatever the output pulls: what is
  // heard is then the same on every device.
  static constexpr std::size_t kReadFrames = 1024;

  // Nothing when libopenmpt does not take `data` as a module. Quiet: libopenmpt's
  // warnings about damaged files never reach stderr.
  static std::unique_ptr<Music> Load(std::vector<uint8_t> data, uint32_t flags);
  // libopenmpt works out its resampling tables when it makes its first
  // module, once for the process: some 30 ms of a browser's click in a
  // profile. A web page has this done while its start screen shows, so that
  // the click's first track loads at once.
  static void WarmUp();
  ~Music();

  const std::string& title() const { return title_; }
  // Of the first subsong, the song a player of modules plays; may be infinite
  // when libopenmpt cannot follow the pattern jumps.
  double duration_seconds() const { return duration_seconds_; }
  int32_t order_count() const { return order_count_; }

  State state() const { return state_; }
  // Playing on from where it is needs no new module, unless it has none yet or
  // it has played to its end (libopenmpt then renders nothing more).
  bool can_resume() const { return module_ != nullptr && !at_end_; }
  // Nothing has been read from its module yet: a start from the beginning
  // may play it as it is.
  bool at_start() const { return module_ != nullptr && !read_from_module_; }
  // A new module at the song's start, rendering with this music's settings;
  // touches only the immutable bytes, so it may run outside the lock.
  std::unique_ptr<QuietModule> OpenModule() const;
  // Plays on with `fresh` from its start; hands back the module it replaces so
  // the caller can free it outside the lock.
  std::unique_ptr<QuietModule> Start(std::unique_ptr<QuietModule> fresh);
  void Resume() { state_ = State::Playing; }
  void Pause() { state_ = State::Paused; }
  void Stop() { state_ = State::Stopped; }

  // Adds its next `frames` frames at `rate` to `mix` (interleaved stereo).
  // Asked for frames past the song's end, the music stops and adds nothing more.
  void MixInto(int32_t* mix, std::size_t frames, int rate);

 private:
  Music(std::vector<uint8_t> data, uint32_t flags);

  std::vector<uint8_t> data_;
  uint32_t flags_ = 0;
  std::string title_;
  double duration_seconds_ = 0.0;
  int32_t order_count_ = 0;

  State state_ = State::Stopped;
  bool at_end_ = false;
  std::unique_ptr<QuietModule> module_;
  bool read_from_module_ = false;
  std::vector<int16_t> read_;   // the last step read, interleaved stereo
  std::size_t read_frames_ = 0;  // frames in read_
  std::size_t used_frames_ = 0;  // of those, frames already mixed
};

}  // namespace platform
