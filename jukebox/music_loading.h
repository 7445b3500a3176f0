#pragma once

#include <cstdint>
#include <string>

namespace platform {
class MusicLibrary;
}

// How the jukebox opens the music library and loads a file, for programs
// that check a magazine's music as the jukebox would play it.
namespace jukebox {

// Opens the library's output as the jukebox does: the default device at
// 44,100 frames a second. False when no output can be opened.
bool OpenMusicOutput(platform::MusicLibrary& bass);

// Loads a module file with the jukebox's flags; 0 when it does not load, and
// the library's LastLoadError() then says why.
uint32_t LoadMusic(platform::MusicLibrary& bass, const std::string& path);

// How long `music` plays, in whole milliseconds (truncated), of which the low
// 32 bits are kept. A music that did not load plays for no time.
uint32_t PlayTimeMs(platform::MusicLibrary& bass, uint32_t music);

}  // namespace jukebox
