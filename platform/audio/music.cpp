#include "platform/audio/music.h"

#include <algorithm>
#include <utility>

#include "platform/audio/quiet_module.h"

namespace platform {

namespace {

// The first subsong is the song that plays from the first order; the others
// are parts of the order list it never reaches (often a game's other tunes).
// Selected explicitly because libopenmpt leaves its default choice open.
constexpr int32_t kFirstSubsong = 0;
// Without dither the 16-bit output is the same on every run, so a music
// sounds the same each time and renders can be compared sample for sample.
constexpr int64_t kNoDither = 0;
constexpr int32_t kNoInterpolationFilterLength = 1;
constexpr int32_t kDefaultInterpolationFilterLength = 0;  // libopenmpt's choice
constexpr int32_t kDefaultVolumeRampingStrength = -1;     // libopenmpt's choice
constexpr int32_t kNoVolumeRamping = 0;
constexpr std::size_t kStereoChannels = 2;

}  // namespace

void Music::WarmUp() {
  // A module made of nothing is refused, but only after the tables are made.
  try {
    QuietModule nothing({});
  } catch (const openmpt::exception&) {
  }
}

std::unique_ptr<Music> Music::Load(std::vector<uint8_t> data, uint32_t flags) {
  std::unique_ptr<Music> music(new Music(std::move(data), flags));
  std::unique_ptr<QuietModule> probe = music->OpenModule();
  if (!probe) return nullptr;
  try {
    music->title_ = probe->module.get_metadata("title");
    music->duration_seconds_ = probe->module.get_duration_seconds();
    music->order_count_ = probe->module.get_num_orders();
  } catch (const openmpt::exception&) {
    return nullptr;
  }
  // Kept for the first play, which then needs no second parse.
  music->module_ = std::move(probe);
  return music;
}

Music::Music(std::vector<uint8_t> data, uint32_t flags)
    : data_(std::move(data)), flags_(flags), read_(kReadFrames * kStereoChannels) {}

Music::~Music() = default;

std::unique_ptr<QuietModule> Music::OpenModule() const {
  try {
    auto quiet = std::make_unique<QuietModule>(data_);
    openmpt::module& module = quiet->module;
    module.select_subsong(kFirstSubsong);
    // "stop" ends exactly at the song's end; the default fades out for a while.
    module.ctl_set_text("play.at_end", "stop");
    module.ctl_set_integer("dither", kNoDither);
    module.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH,
                            (flags_ & kMusicNoInterpolation) ? kNoInterpolationFilterLength
                                                             : kDefaultInterpolationFilterLength);
    module.set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH,
                            (flags_ & kMusicVolumeRamping) ? kDefaultVolumeRampingStrength : kNoVolumeRamping);
    return quiet;
  } catch (const openmpt::exception&) {
    return nullptr;
  }
}

std::unique_ptr<QuietModule> Music::Start(std::unique_ptr<QuietModule> fresh) {
  std::swap(module_, fresh);
  read_from_module_ = false;
  read_frames_ = used_frames_ = 0;
  at_end_ = false;
  state_ = State::Playing;
  return fresh;
}

void Music::MixInto(int32_t* mix, std::size_t frames, int rate) {
  while (frames > 0 && state_ == State::Playing && module_) {
    if (used_frames_ == read_frames_) {
      used_frames_ = 0;
      read_from_module_ = true;
      try {
        read_frames_ = module_->module.read_interleaved_stereo(rate, kReadFrames, read_.data());
      } catch (const openmpt::exception&) {
        // A module that cannot render any further ends here rather than
        // taking the output thread down with it.
        read_frames_ = 0;
      }
      if (read_frames_ == 0) {
        at_end_ = true;
        state_ = State::Stopped;
        return;
      }
    }
    const std::size_t step = std::min(frames, read_frames_ - used_frames_);
    const int16_t* from = read_.data() + used_frames_ * kStereoChannels;
    for (std::size_t i = 0; i < step * kStereoChannels; ++i) mix[i] += from[i];
    mix += step * kStereoChannels;
    used_frames_ += step;
    frames -= step;
  }
}

}  // namespace platform
