/*
 * Offers the player on the session bus through sd-bus, so that other programs can read its state
 * and send it commands. Open connects, has the constructor register both interfaces and start the
 * watcher, then claims a bus name. From then on serve does the work: it takes a snapshot into
 * now_, signals what changed, and lets sd_bus_process run the handlers. These lead to TakeCommand,
 * which fills the caller's vector through commands_, and to AppendProperty, which answers from the
 * snapshot. A bus error ends in Close, after which serve returns at once.
 */
#include "platform/linux/mpris_controls.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform/linux/readable_watcher.h"

namespace platform {

namespace {

constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";
constexpr char kBusNamePrefix[] = "org.mpris.MediaPlayer2.";
// The track of a player with nothing loaded.
constexpr char kNoTrack[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
constexpr char kTrackPathPrefix[] = "/org/quorvel/music/";
// MPRIS counts time in microseconds, NowPlaying in milliseconds.
constexpr int64_t kMicrosecondsPerMillisecond = 1000;
constexpr uint64_t kLongestStartUpWaitUs = 2'000'000;

// The bus's handlers; `userdata` is the MprisControls.
int Command(sd_bus_message* message, void* userdata, sd_bus_error* /*error*/) {
  // One handler serves every method in both tables, so the member name is what tells the calls
  // apart.
  static_cast<MprisControls*>(userdata)->TakeCommand(sd_bus_message_get_member(message));
  // Seeking and opening other files are not the jukebox's: they do nothing.
  return sd_bus_reply_method_return(message, "");
}

int Property(sd_bus* /*bus*/, const char* /*path*/, const char* /*interface*/, const char* property,
             sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
  return static_cast<const MprisControls*>(userdata)->AppendProperty(property, reply);
}

#define QUORVEL_COMMAND(name, signature) SD_BUS_METHOD(name, signature, "", &Command, SD_BUS_VTABLE_UNPRIVILEGED)
// CONST tells clients they may cache the value for good, so AppendProperty must give a fixed
// answer for each property declared this way.
#define QUORVEL_CONSTANT(name, signature) SD_BUS_PROPERTY(name, signature, &Property, 0, SD_BUS_VTABLE_PROPERTY_CONST)
// Clients rely on a signal for these, so each one must also stand in the list that serve emits.
#define QUORVEL_CHANGING(name, signature) \
  SD_BUS_PROPERTY(name, signature, &Property, 0, SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE)

const sd_bus_vtable kRootVtable[] = {
    SD_BUS_VTABLE_START(0),
    QUORVEL_COMMAND("Raise", ""),
    QUORVEL_COMMAND("Quit", ""),
    QUORVEL_CONSTANT("CanQuit", "b"),
    QUORVEL_CONSTANT("CanRaise", "b"),
    QUORVEL_CONSTANT("HasTrackList", "b"),
    QUORVEL_CONSTANT("Identity", "s"),
    QUORVEL_CONSTANT("SupportedUriSchemes", "as"),
    QUORVEL_CONSTANT("SupportedMimeTypes", "as"),
    SD_BUS_VTABLE_END,
};

// A property added here needs its own branch in AppendProperty, with the same type signature;
// without one it falls through to the playlist flag there.
const sd_bus_vtable kPlayerVtable[] = {
    SD_BUS_VTABLE_START(0),
    QUORVEL_COMMAND("Next", ""),
    QUORVEL_COMMAND("Previous", ""),
    QUORVEL_COMMAND("Pause", ""),
    QUORVEL_COMMAND("PlayPause", ""),
    QUORVEL_COMMAND("Stop", ""),
    QUORVEL_COMMAND("Play", ""),
    QUORVEL_COMMAND("Seek", "x"),
    QUORVEL_COMMAND("SetPosition", "ox"),
    QUORVEL_COMMAND("OpenUri", "s"),
    SD_BUS_SIGNAL("Seeked", "x", 0),
    QUORVEL_CHANGING("PlaybackStatus", "s"),
    QUORVEL_CONSTANT("Rate", "d"),
    QUORVEL_CONSTANT("MinimumRate", "d"),
    QUORVEL_CONSTANT("MaximumRate", "d"),
    QUORVEL_CONSTANT("Volume", "d"),
    QUORVEL_CHANGING("Metadata", "a{sv}"),
    // The position moves on by itself: it is asked for, never signalled.
    SD_BUS_PROPERTY("Position", "x", &Property, 0, 0),
    QUORVEL_CHANGING("CanGoNext", "b"),
    QUORVEL_CHANGING("CanGoPrevious", "b"),
    QUORVEL_CHANGING("CanPlay", "b"),
    QUORVEL_CHANGING("CanPause", "b"),
    QUORVEL_CONSTANT("CanSeek", "b"),
    QUORVEL_CONSTANT("CanControl", "b"),
    SD_BUS_VTABLE_END,
};

#undef QUORVEL_COMMAND
#undef QUORVEL_CONSTANT
#undef QUORVEL_CHANGING

struct NamedCommand {
  const char* member;
  MediaCommand command;
};

// Methods that become media events. Quit is left out because TakeCommand gives it an event kind of
// its own; Seek, SetPosition and OpenUri are left out because they cause no event.
constexpr NamedCommand kCommands[] = {
    {"Next", MediaCommand::Next}, {"Previous", MediaCommand::Previous},   {"Pause", MediaCommand::Pause},
    {"PlayPause", MediaCommand::PlayPause}, {"Stop", MediaCommand::Stop}, {"Play", MediaCommand::Play},
    {"Raise", MediaCommand::Raise},
};

const char* StatusName(PlaybackStatus status) {
  switch (status) {
    case PlaybackStatus::Playing: return "Playing";
    case PlaybackStatus::Paused: return "Paused";
    case PlaybackStatus::Stopped: return "Stopped";
  }
  // Reached only by a value outside the enumerators.
  return "Stopped";
}

// The bus's name for the player: ours, or one of its instances when another
// reader has it already.
bool RequestName(sd_bus* bus, const std::string& name) {
  const std::string plain = kBusNamePrefix + name;
  // Without flags the request neither queues nor replaces an owner, so a taken name fails here and
  // the second form is tried. With process id 4242 that form ends in ".instance4242".
  if (sd_bus_request_name(bus, plain.c_str(), 0) >= 0) return true;
  const std::string instance = plain + ".instance" + std::to_string(getpid());
  return sd_bus_request_name(bus, instance.c_str(), 0) >= 0;
}

}  // namespace

std::unique_ptr<MprisControls> MprisControls::Open(const std::string& name, const std::string& identity,
                                                   std::function<void()> wake) {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return nullptr;
  // A bus that takes longer than this to answer the name's request is one
  // the reader does without, rather than start late.
  sd_bus_set_method_call_timeout(bus, kLongestStartUpWaitUs);
  // From here the object owns the bus, so each return below closes it through the destructor.
  std::unique_ptr<MprisControls> controls(new MprisControls(bus, identity, std::move(wake)));
  if (controls->bus_ == nullptr || !RequestName(controls->bus_, name)) return nullptr;
  return controls;
}

MprisControls::MprisControls(sd_bus* bus, std::string identity, std::function<void()> wake)
    : bus_(bus), identity_(std::move(identity)) {
  // The object is registered before Open asks for the name, so whoever sees the name appear finds
  // the interfaces already there. A failure leaves bus_ null, which is how Open learns of it.
  if (sd_bus_add_object_vtable(bus_, &root_slot_, kObjectPath, kRootInterface, kRootVtable, this) < 0 ||
      sd_bus_add_object_vtable(bus_, &player_slot_, kObjectPath, kPlayerInterface, kPlayerVtable, this) < 0) {
    Close();
    return;
  }
  const int fd = sd_bus_get_fd(bus_);
  if (fd < 0) {
    Close();
    return;
  }
  watcher_ = std::make_unique<ReadableWatcher>(fd, std::move(wake));
}

MprisControls::~MprisControls() { Close(); }

void MprisControls::Close() {
  // The watcher goes first: it polls the bus's descriptor.
  watcher_.reset();
  // Dropping the slots unregisters the tables, which hold a pointer to this object. Close may run
  // twice, from serve and then from the destructor; the null pointers make the second run
  // harmless.
  sd_bus_slot_unref(player_slot_);
  sd_bus_slot_unref(root_slot_);
  player_slot_ = nullptr;
  root_slot_ = nullptr;
  // What is still queued (the answer to Quit) goes out before the bus closes.
  sd_bus_flush_close_unref(bus_);
  bus_ = nullptr;
}

void MprisControls::serve(const std::function<NowPlaying()>& now_playing, std::vector<Event>& commands) {
  if (bus_ == nullptr) return;
  const NowPlaying before = now_;
  // The snapshot comes before the signal, because sd-bus fetches the new values through
  // AppendProperty while it builds the signal.
  now_ = now_playing();
  // The first round signals even if nothing differs from the default state.
  if (!told_ || now_.DiffersFrom(before)) {
    sd_bus_emit_properties_changed(bus_, kObjectPath, kPlayerInterface, "PlaybackStatus", "Metadata", "CanGoNext",
                                   "CanGoPrevious", "CanPlay", "CanPause", nullptr);
    told_ = true;
  }
  // The vector is the caller's, so the pointer is held only while messages are processed.
  commands_ = &commands;
  int result = 0;
  do {
    // A positive result means there may be more to handle, 0 that nothing is left.
    result = sd_bus_process(bus_, nullptr);
  } while (result > 0);
  commands_ = nullptr;
  if (result < 0) {
    // The bus went away (its daemon ended): the reader goes on without.
    Close();
    return;
  }
  // Told only after the bus is drained, since the watcher then polls the descriptor again.
  watcher_->Served();
}

void MprisControls::TakeCommand(const char* member) {
  if (commands_ == nullptr || member == nullptr) return;
  if (std::strcmp(member, "Quit") == 0) commands_->push_back({.kind = EventKind::Quit});
  for (const NamedCommand& c : kCommands) {
    if (std::strcmp(member, c.member) == 0) commands_->push_back({.kind = EventKind::Media, .media = c.command});
  }
}

int MprisControls::AppendProperty(const std::string& property, sd_bus_message* reply) const {
  // sd-bus reads a "b" argument as an int.
  const auto flag = [reply](bool value) { return sd_bus_message_append(reply, "b", static_cast<int>(value)); };
  const auto number = [reply](double value) { return sd_bus_message_append(reply, "d", value); };
  if (property == "CanQuit" || property == "CanRaise" || property == "CanControl") return flag(true);
  if (property == "HasTrackList" || property == "CanSeek") return flag(false);
  if (property == "Identity") return sd_bus_message_append(reply, "s", identity_.c_str());
  if (property == "SupportedUriSchemes" || property == "SupportedMimeTypes") {
    // The count 0 makes an empty array, with no strings to follow.
    return sd_bus_message_append(reply, "as", 0);
  }
  if (property == "PlaybackStatus") return sd_bus_message_append(reply, "s", StatusName(now_.status));
  if (property == "Rate" || property == "MinimumRate" || property == "MaximumRate" || property == "Volume") {
    return number(1.0);
  }
  if (property == "Metadata") return AppendMetadata(reply);
  if (property == "Position") {
    // Widened before multiplying: 2,500,000 ms become 2,500,000,000 µs, more than a signed 32-bit
    // integer holds.
    return sd_bus_message_append(reply, "x", static_cast<int64_t>(now_.position_ms) * kMicrosecondsPerMillisecond);
  }
  // CanGoNext, CanGoPrevious, CanPlay, CanPause: whatever a playlist has.
  return flag(now_.has_playlist);
}

int MprisControls::AppendMetadata(sd_bus_message* reply) const {
  // A title alone is enough to count as loaded, even when the music number is 0.
  if (now_.music == 0 && now_.title.empty()) return sd_bus_message_append(reply, "a{sv}", 1, "mpris:trackid", "o", kNoTrack);
  const std::string track = kTrackPathPrefix + std::to_string(now_.music);
  const int64_t length = static_cast<int64_t>(now_.length_ms) * kMicrosecondsPerMillisecond;
  // The 4 counts the dictionary's entries, and the 1 after "as" the artists. Arguments are read by
  // these counts and types, so a new entry must raise the 4.
  return sd_bus_message_append(reply, "a{sv}", 4, "mpris:trackid", "o", track.c_str(), "mpris:length", "x", length,
                               "xesam:title", "s", now_.title.c_str(), "xesam:artist", "as", 1,
                               now_.category.c_str());
}

}  // namespace platform
