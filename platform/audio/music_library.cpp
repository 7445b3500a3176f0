/*
 * Loads module musics, hands out handles for them, and mixes those that are playing into the
 * 16-bit stereo buffers an audio output asks for. BASS_Init must open the output before
 * BASS_MusicLoad accepts anything, and BASS_Free closes it and drops every music. Control calls
 * set a music's state, which render() then follows on the output's thread. The musics, the rate
 * and the change counters are shared between the two and guarded by mutex_, while parsing and
 * freeing are kept outside it so that the sound is not held up.
 */
#include "platform/audio/music_library.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/quiet_module.h"
#include "platform/files/native_files.h"
#include "platform/files/file_reading.h"

namespace platform {

namespace {

constexpr uint32_t kDefaultRate = 44100;
constexpr uint64_t kBytesPerFrame = 4;  // 16-bit stereo
constexpr int kStereoChannels = 2;

// The caller vouches that offset + length bytes are readable. The copy lets the music outlive the
// caller's memory.
std::vector<uint8_t> CopyMemoryBytes(const void* memory, uint64_t offset, uint32_t length) {
  const auto* begin = static_cast<const uint8_t*>(memory) + offset;
  return std::vector<uint8_t>(begin, begin + length);
}

}  // namespace

MusicLibrary::MusicLibrary(AudioOutputs& outputs, uint32_t version, const MagazineSource& magazine)
    : outputs_(outputs), magazine_(magazine), version_(version) {}

MusicLibrary::~MusicLibrary() { BASS_Free(); }

uint32_t MusicLibrary::BASS_GetVersion() { return version_; }

int MusicLibrary::BASS_Init(int device, uint32_t freq, uint32_t /*flags*/, void* /*window*/,
                            const void* /*clsid*/) {
  // A second call fails until BASS_Free has closed the output.
  if (output_) return 0;
  if (device != kDefaultDevice && device != kFirstDevice) return 0;
  const uint32_t rate = freq != 0 ? freq : kDefaultRate;
  if (rate > static_cast<uint32_t>(std::numeric_limits<int>::max())) return 0;
  std::unique_ptr<AudioOutput> output = outputs_.open_audio(static_cast<int>(rate), *this);
  if (!output) return 0;
  {
    std::lock_guard lock(mutex_);
    // The rate the output reports, which need not be the one asked for; lengths and mixing go by
    // it.
    rate_ = output->sample_rate();
  }
  output_ = std::move(output);
  return 1;
}

uint32_t MusicLibrary::BASS_MusicLoad(bool mem, const void* file, uint64_t offset, uint32_t length,
                                      uint32_t flags, uint32_t /*freq*/) {
  load_error_.clear();
  if (!output_) return Refuse("No audio output");
  if (file == nullptr) return Refuse("No module given");
  if (mem && length == 0) return Refuse("No length given for a module in memory");  // memory has no end to find
  // Checks only the length the caller states; ReadFile gets the same limit for the file itself.
  if (length > kMaxModuleBytes) return Refuse(TooLargeMessage());
  std::vector<uint8_t> data;
  if (mem) {
    data = CopyMemoryBytes(file, offset, length);
  } else {
    switch (magazine_.ReadFile(static_cast<const char*>(file), offset, length, kMaxModuleBytes, data)) {
      case FileReadResult::Read:
        break;
      case FileReadResult::Unusable:
        return Refuse("Cannot open file");
      case FileReadResult::TooLarge:
        return Refuse(TooLargeMessage());
    }
  }
  if (data.empty()) return Refuse("Empty module file");
  // Parsed outside the lock: the output plays on while a music loads.
  std::unique_ptr<Music> music = Music::Load(std::move(data), flags);
  if (!music) return Refuse("Not a module");

  std::lock_guard lock(mutex_);
  // Handles count up and are not reset by BASS_Free, so a stale handle does not soon name another
  // music.
  const uint32_t handle = next_handle_++;
  musics_.emplace(handle, std::move(music));
  return handle;
}

bool MusicLibrary::BASS_ChannelPlay(uint32_t handle, bool restart) {
  Music* music = nullptr;
  {
    std::lock_guard lock(mutex_);
    music = Find(handle);
    if (!music) return false;
    // A music that has not been heard yet stands at its start already: its
    // first play, restart or not, needs no new module.
    if ((!restart && music->can_resume()) || music->at_start()) {
      // Asking a playing music to play succeeds without counting a change.
      if (music->state() != Music::State::Playing) {
        // A resume goes on from where the music was; a first play begins it.
        Changed(!restart && !music->at_start() && !OthersPlaying(music));
        music->Resume();
      }
      return true;
    }
  }
  // Only this thread erases musics, so `music` stays valid; the new module is
  // made outside the lock so that other playing musics do not stutter.
  std::unique_ptr<QuietModule> fresh = music->OpenModule();
  // On failure the music keeps its old module and state.
  if (!fresh) return false;
  std::unique_ptr<QuietModule> replaced;  // freed after the lock is let go
  std::lock_guard lock(mutex_);
  replaced = music->Start(std::move(fresh));
  // Starting over is always a break, even for a music that plays alone.
  Changed(false);
  return true;
}

bool MusicLibrary::BASS_ChannelPause(uint32_t handle) {
  std::lock_guard lock(mutex_);
  Music* music = Find(handle);
  if (!music || music->state() != Music::State::Playing) return false;
  // Pausing the only music playing goes on from the sound before it; pausing one among several is
  // a break.
  Changed(!OthersPlaying(music));
  music->Pause();
  return true;
}

bool MusicLibrary::BASS_ChannelStop(uint32_t handle) {
  std::lock_guard lock(mutex_);
  Music* music = Find(handle);
  if (!music) return false;
  // Only a playing music is heard, so stopping a paused one counts no change.
  if (music->state() == Music::State::Playing) Changed(!OthersPlaying(music));
  music->Stop();
  return true;
}

uint32_t MusicLibrary::BASS_ChannelIsActive(uint32_t handle) {
  std::lock_guard lock(mutex_);
  Music* music = Find(handle);
  if (!music) return kMusicStopped;
  switch (music->state()) {
    case Music::State::Playing:
      return kMusicPlaying;
    case Music::State::Paused:
      return kMusicPaused;
    case Music::State::Stopped:
      break;
  }
  return kMusicStopped;
}

uint32_t MusicLibrary::BASS_MusicGetLength(uint32_t handle, bool playlen) {
  std::lock_guard lock(mutex_);
  Music* music = Find(handle);
  if (!music) return 0;
  if (!playlen) return static_cast<uint32_t>(std::max(music->order_count(), 0));
  // Whole frames first, so that the bytes never end inside one: 2.5 s at 44100 Hz is 110250
  // frames, or 441000 bytes. An infinite duration gives 0 on the next line.
  const double frames = std::round(music->duration_seconds() * rate_);
  if (!std::isfinite(frames) || frames < 0) return 0;
  const double bytes = frames * kBytesPerFrame;
  constexpr uint32_t kLongest = std::numeric_limits<uint32_t>::max();
  // Capped rather than wrapped: at 44100 Hz the cap is reached after about 24347 seconds.
  return bytes >= kLongest ? kLongest : static_cast<uint32_t>(bytes);
}

double MusicLibrary::BASS_ChannelBytes2Seconds(uint32_t handle, uint64_t bytes) {
  std::lock_guard lock(mutex_);
  if (!Find(handle) || rate_ <= 0) return 0.0;
  // The inverse of the length in bytes: 441000 bytes at 44100 Hz give 2.5 seconds.
  return static_cast<double>(bytes) / kBytesPerFrame / rate_;
}

const char* MusicLibrary::BASS_MusicGetName(uint32_t handle) {
  std::lock_guard lock(mutex_);
  Music* music = Find(handle);
  // The text belongs to the music, so the pointer lasts only until the music is freed.
  return music ? music->title().c_str() : nullptr;
}

bool MusicLibrary::BASS_MusicFree(uint32_t handle) {
  std::unique_ptr<Music> released;  // freed after the lock is let go
  std::lock_guard lock(mutex_);
  auto it = musics_.find(handle);
  if (it == musics_.end()) return false;
  // Unlike a stop, this is a break even when no other music plays, since a freed music cannot be
  // resumed.
  if (it->second->state() == Music::State::Playing) Changed(false);
  released = std::move(it->second);
  musics_.erase(it);
  return true;
}

bool MusicLibrary::BASS_Free() {
  if (!output_) return false;
  // Closed first and outside the lock: closing waits for the output's thread
  // to leave render(), which takes the lock.
  output_.reset();
  std::map<uint32_t, std::unique_ptr<Music>> released;
  {
    std::lock_guard lock(mutex_);
    // Swapped out under the lock, the musics are destroyed after it is released, when `released`
    // goes out of scope.
    released.swap(musics_);
    rate_ = 0;
  }
  return true;
}

void MusicLibrary::render(int16_t* stereo, std::size_t frames) {
  std::lock_guard lock(mutex_);
  // Records which changes this buffer already reflects, for last_render_changes().
  rendered_changes_ = changes_;
  while (frames > 0) {
    const std::size_t step = std::min(frames, kMixFrames);
    const std::size_t samples = step * kStereoChannels;
    // Cleared for each step because MixInto adds to what is there; where no music plays, the zeros
    // remain as silence.
    std::fill_n(mix_.begin(), samples, 0);
    // A music that reaches its end in here stops itself, and that is not counted in changes_.
    for (auto& [handle, music] : musics_) music->MixInto(mix_.data(), step, rate_);
    for (std::size_t i = 0; i < samples; ++i) {
      // Sums are kept in 32 bits and limited only here: 30000 + 10000 becomes 32767 instead of
      // wrapping to a negative sample.
      stereo[i] = static_cast<int16_t>(std::clamp<int32_t>(mix_[i], std::numeric_limits<int16_t>::min(),
                                                           std::numeric_limits<int16_t>::max()));
    }
    stereo += samples;
    frames -= step;
  }
}

// True also when nothing is loaded or every music is paused.
bool MusicLibrary::silent() {
  std::lock_guard lock(mutex_);
  return std::none_of(musics_.begin(), musics_.end(),
                      [](const auto& entry) { return entry.second->state() == Music::State::Playing; });
}

uint64_t MusicLibrary::changes() {
  std::lock_guard lock(mutex_);
  return changes_;
}

uint64_t MusicLibrary::last_render_changes() {
  std::lock_guard lock(mutex_);
  return rendered_changes_;
}

bool MusicLibrary::goes_on_from(uint64_t changes) {
  std::lock_guard lock(mutex_);
  // True when no break came after the count `changes`. With changes_ at 5 and last_break_ at 3,
  // counts 3 to 5 pass; 2 predates the break and 6 has not happened yet.
  return changes <= changes_ && last_break_ <= changes;
}

// Needs mutex_ held by the caller, as do Changed and Find.
bool MusicLibrary::OthersPlaying(const Music* music) const {
  return std::any_of(musics_.begin(), musics_.end(), [music](const auto& entry) {
    return entry.second.get() != music && entry.second->state() == Music::State::Playing;
  });
}

void MusicLibrary::Changed(bool goes_on) {
  ++changes_;
  // The break takes the number just counted, so a count read after it still passes goes_on_from.
  if (!goes_on) last_break_ = changes_;
}

// Returns the 0 that BASS_MusicLoad gives for failure, so a refusal is a single return statement.
uint32_t MusicLibrary::Refuse(std::string reason) {
  load_error_ = std::move(reason);
  return 0;
}

std::string MusicLibrary::TooLargeMessage() {
  return "Module too large (over " + std::to_string(kMaxModuleBytes >> 20) + " MiB)";
}

Music* MusicLibrary::Find(uint32_t handle) {
  auto it = musics_.find(handle);
  // The pointer is good until the music is erased, which lets BASS_ChannelPlay keep it while
  // unlocked.
  return it == musics_.end() ? nullptr : it->second.get();
}

}  // namespace platform
