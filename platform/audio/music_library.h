#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/music.h"
#include "platform/system/audio_output.h"
#include "platform/system/audio_system.h"
#include "platform/files/folder_source.h"
#include "platform/files/magazine_source.h"

namespace platform {

// High word: major version; low word: minor version.
inline constexpr uint32_t kMusicLibraryVersion = 0x10002;

// What BASS_ChannelIsActive answers.
inline constexpr uint32_t kMusicStopped = 0;  // never played, stopped, or played to its end
inline constexpr uint32_t kMusicPlaying = 1;
inline constexpr uint32_t kMusicPaused = 3;

// The largest module the library loads. Modules of the trackers rarely pass a
// few megabytes, and the largest known ones stay well under this; anything
// bigger is refused before a byte of it is read.
inline constexpr uint64_t kMaxModuleBytes = uint64_t{64} << 20;

// The device numbers of BASS_Init that name the default output.
inline constexpr int kDefaultDevice = -1;
inline constexpr int kFirstDevice = 1;

// The program's music library: tracker modules decoded by libopenmpt, mixed
// into the backend's audio output. A music is named by a handle, never 0; every
// operation accepts handle 0 and handles it does not know and then does
// nothing (answering 0, false or nullptr).
//
// Threads: every method is called from the UI thread; the output's thread only
// calls render(). One lock guards all state, and every libopenmpt call on a
// module that the output may be rendering holds it, because a libopenmpt
// module is not thread-safe.
class MusicLibrary : public AudioSource {
 public:
  // `version` is what BASS_GetVersion answers; tests pass another to play a
  // library of another version. Module files are read from `magazine` (which
  // must outlive the library), the disk unless given.
  explicit MusicLibrary(AudioOutputs& outputs, uint32_t version = kMusicLibraryVersion,
                        const MagazineSource& magazine = DiskFiles());
  // Closes the output and releases every music, as BASS_Free.
  ~MusicLibrary() override;

  MusicLibrary(const MusicLibrary&) = delete;
  MusicLibrary& operator=(const MusicLibrary&) = delete;

  uint32_t BASS_GetVersion();

  // Opens the default output (device -1 or 1) at `freq` frames a second (0:
  // 44100). `flags`, `window` and `clsid` are accepted and unused. Nonzero on
  // success; 0 when already open, for another device, or when the backend has
  // no output, after which loads fail until an init succeeds.
  int BASS_Init(int device, uint32_t freq, uint32_t flags, void* window, const void* clsid);

  // Loads a module from the zero-terminated path `file` (mem false) or from
  // memory at `file` (mem true), starting `offset` bytes in and `length` bytes
  // long (0: to the end of the file; required from memory). `flags`:
  // kMusicVolumeRamping, kMusicNoInterpolation, kMusicLengthAtLoad (always
  // done). The music is mixed at the output's rate whatever `freq` asks, so
  // that libopenmpt resamples once, straight to what is heard. A new handle,
  // or 0 when the library is not initialised or the bytes are missing,
  // unreadable, not a regular file, over kMaxModuleBytes or no module;
  // LastLoadError() then says which.
  uint32_t BASS_MusicLoad(bool mem, const void* file, uint64_t offset, uint32_t length, uint32_t flags,
                          uint32_t freq);

  // Plays from the start when `restart`, or when the music has played to its
  // end; otherwise resumes where it was paused or stopped (a playing music
  // plays on). Every playing music is mixed into the output.
  bool BASS_ChannelPlay(uint32_t handle, bool restart);
  // False unless the music is playing.
  bool BASS_ChannelPause(uint32_t handle);
  // Keeps its position: a later play without restart resumes there.
  bool BASS_ChannelStop(uint32_t handle);
  // kMusicStopped, kMusicPlaying or kMusicPaused.
  uint32_t BASS_ChannelIsActive(uint32_t handle);

  // `playlen` true: the play length in bytes of 16-bit stereo at the output's
  // rate (frames x 4), from libopenmpt's duration of the song; 0 when unknown
  // and 0xFFFFFFFF when longer than that counts. False: the number of orders.
  uint32_t BASS_MusicGetLength(uint32_t handle, bool playlen);
  // Seconds that `bytes` of 16-bit stereo last at the output's rate; 0 for an
  // unknown handle, so a music that failed to load plays for no time.
  double BASS_ChannelBytes2Seconds(uint32_t handle, uint64_t bytes);
  // The module's title in UTF-8, valid until BASS_Free; nullptr for an unknown handle.
  const char* BASS_MusicGetName(uint32_t handle);

  // Why the last load gave 0 ("Module too large (over 64 MiB)", "Not a
  // module", ...); empty after a load that succeeded.
  const std::string& LastLoadError() const { return load_error_; }

  // Releases one music and its handle, which is unknown from then on; false
  // for a handle it does not know.
  bool BASS_MusicFree(uint32_t handle);

  // Closes the output and releases every music; their handles stay unknown
  // even after a new init. False when the library was not initialised.
  bool BASS_Free();

  // The output's thread: the sum of every playing music, clipped to 16 bits.
  void render(int16_t* stereo, std::size_t frames) override;
  // No music is playing.
  bool silent() override;
  uint64_t changes() override;
  uint64_t last_render_changes() override;
  bool goes_on_from(uint64_t changes) override;

 private:
  // The most frames mixed in one go; a larger pull is mixed in steps, so the
  // output thread never allocates.
  static constexpr std::size_t kMixFrames = 1024;
  static constexpr std::size_t kMixSamples = kMixFrames * 2;

  Music* Find(uint32_t handle);  // under the lock
  // Under the lock: whether a music other than `music` is playing.
  bool OthersPlaying(const Music* music) const;
  // Under the lock: the UI thread changed what render() gives; `goes_on`
  // when what it gives next follows what it gave before (a pause, a stop or
  // a resume of the one music that plays).
  void Changed(bool goes_on);
  uint32_t Refuse(std::string reason);  // a failed load: 0, with its reason kept
  static std::string TooLargeMessage();

  AudioOutputs& outputs_;
  const MagazineSource& magazine_;
  const uint32_t version_;
  std::string load_error_;  // only the UI thread loads
  // Only the UI thread touches the output: closing it waits for the output's
  // thread to leave render(), so it is never closed under the lock.
  std::unique_ptr<AudioOutput> output_;

  std::mutex mutex_;  // guards everything below
  int rate_ = 0;
  uint32_t next_handle_ = 1;
  std::map<uint32_t, std::unique_ptr<Music>> musics_;
  std::array<int32_t, kMixSamples> mix_{};
  uint64_t changes_ = 0;
  uint64_t last_break_ = 0;        // changes_ at the last change that broke the course
  uint64_t rendered_changes_ = 0;  // changes_ during the last render()
};

}  // namespace platform
