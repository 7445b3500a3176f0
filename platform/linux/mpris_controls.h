#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/media_controls.h"

struct sd_bus;
struct sd_bus_slot;
struct sd_bus_message;

namespace platform {

class ReadableWatcher;

// The desktop's player interface: MPRIS 2 on the session bus, which the
// desktops' player panels and applets, their media keys and playerctl speak.
// The player is org.mpris.MediaPlayer2.<name> (with ".instance<pid>" added
// when another already has that name) at /org/mpris/MediaPlayer2.
//
// The bus is served on the event loop's rounds only: a watcher thread ends
// the loop's wait when the bus has something (`wake`, called on that thread,
// must only do that), and the round's serve() answers and takes commands.
class MprisControls : public MediaControls {
 public:
  // Nothing where no session bus answers (a bare X session, a container):
  // the program then runs without, and says nothing of it.
  static std::unique_ptr<MprisControls> Open(const std::string& name, const std::string& identity,
                                             std::function<void()> wake);
  ~MprisControls() override;
  MprisControls(const MprisControls&) = delete;
  MprisControls& operator=(const MprisControls&) = delete;

  void serve(const std::function<NowPlaying()>& now_playing, std::vector<Event>& commands) override;

  // For the bus's handlers, during serve(): a method called, by its name,
  // and a property's value appended to a reply.
  void TakeCommand(const char* member);
  int AppendProperty(const std::string& property, sd_bus_message* reply) const;

 private:
  MprisControls(sd_bus* bus, std::string identity, std::function<void()> wake);
  // Gives the bus up: it failed, and answers nothing more.
  void Close();
  int AppendMetadata(sd_bus_message* reply) const;

  sd_bus* bus_ = nullptr;
  sd_bus_slot* root_slot_ = nullptr;
  sd_bus_slot* player_slot_ = nullptr;
  const std::string identity_;
  std::unique_ptr<ReadableWatcher> watcher_;
  // What plays, as last told, and the commands the bus gave during serve().
  NowPlaying now_;
  bool told_ = false;
  std::vector<Event>* commands_ = nullptr;
};

}  // namespace platform
