#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a check of a magazine found: the magazine as the reader will show it,
// and every problem a reader would meet or an editor may not intend.
namespace check {

enum class Severity { Error, Warning };

struct Problem {
  Severity severity;
  std::string path;  // relative to the magazine's folder; "" for the magazine as a whole
  std::string text;  // a plain sentence
};

// A page or picture as the loader decoded it; width 0 when it did not.
struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
};

struct Category {
  std::string name;
  std::vector<std::string> entries;  // in the list's order
  std::vector<Picture> pictures;     // ASCII pages and HIRES pictures, in the list's order
  bool choosable = true;             // false below the window's edge
};

struct Section {
  std::string name;  // ASCII, HIRES or MUSIC
  bool present = false;
  std::vector<Category> categories;  // in the menu's order
};

struct Track {
  std::string category;
  std::string file;   // relative to the magazine's folder
  std::string title;  // the module's own name, UTF-8
  uint32_t play_time_ms = 0;
  bool loads = false;
};

// A play time as minutes and seconds, "3:07".
inline std::string PlayTimeText(uint32_t ms) {
  const uint32_t seconds = ms / 1000;
  return std::to_string(seconds / 60) + (seconds % 60 < 10 ? ":0" : ":") + std::to_string(seconds % 60);
}

struct MagazineReport {
  std::string folder;
  Picture information_page;  // width 0 when it does not decode
  std::vector<Section> sections;
  std::vector<Track> playlist;
  std::vector<Problem> problems;

  bool HasErrors() const {
    for (const Problem& p : problems) {
      if (p.severity == Severity::Error) return true;
    }
    return false;
  }
};

}  // namespace check
