// The reader's entry in a web page. The page (index.html) fetches the
// magazine's zip archive, and on the reader's first click hands it over and
// opens the reader; afterwards it hands over the input. It is told when the
// reader ends, or why it could not open the magazine.
#include <emscripten/emscripten.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/layout.h"
#include "app/web/web_session.h"
#include "browser/address_lookup.h"
#include "platform/audio/music.h"
#include "platform/files/zip_source.h"
#include "platform/web/page_input.h"

namespace {


// The one reader of the page: the browser calls into it, so it cannot be
// anything's member.
std::unique_ptr<WebSession>& Session() {
  static std::unique_ptr<WebSession> session;
  return session;
}

}  // namespace

EM_JS(void, quorvel_page_failed, (const char* message), { Module.quorvelFailed(UTF8ToString(message)); });
EM_JS(void, quorvel_page_ended, (), { Module.quorvelEnded(); });
// The name of the archive the page fetched, for messages; malloc'd.
EM_JS(char*, quorvel_page_magazine_name, (), {
  var name = Module.quorvelMagazineName || "magazine.zip";
  var size = lengthBytesUTF8(name) + 1;
  var text = _malloc(size);
  stringToUTF8(name, text, size);
  return text;
});

namespace {

void EndSession() {
  Session().reset();
  quorvel_page_ended();
}

// The magazine is handed over while the start screen shows, so that the
// click only starts the reader: the page asks for a buffer of the archive's
// size, fills it, and has it read. The archive read is kept for every
// opening of the page's reader; an archive that cannot be read is told at
// the click, as opening it.
struct Prepared {
  std::vector<uint8_t> bytes;                               // filled by the page
  std::shared_ptr<const platform::MagazineSource> magazine;  // once read
  std::string name;                                          // the magazine's name for the media session
  std::string error;                                         // why it could not be read
};

Prepared& Magazine() {
  static Prepared prepared;
  return prepared;
}

// The text last handed to the page, which reads it before its next call.
std::string& Answer() {
  static std::string answer;
  return answer;
}

}  // namespace

extern "C" {

// Room for the archive's `size` bytes in the program's memory, for the page
// to fill; null when there is none.
EMSCRIPTEN_KEEPALIVE uint8_t* quorvel_magazine_buffer(int size) {
  try {
    Magazine() = Prepared{};
    Magazine().bytes.resize(static_cast<size_t>(size));
    return Magazine().bytes.data();
  } catch (const std::bad_alloc&) {
    Magazine() = Prepared{};
    return nullptr;
  }
}

// Reads the archive the page put into the buffer.
EMSCRIPTEN_KEEPALIVE void quorvel_prepare() {
  Prepared& prepared = Magazine();
  try {
    // Read straight from the archive in memory, as the desktop reader reads
    // a zip it is given.
    char* page_name = quorvel_page_magazine_name();
    const std::string name = page_name;
    std::free(page_name);
    prepared.magazine = platform::ZipSource::FromBytes(std::move(prepared.bytes), name, prepared.error);
    // What the click would otherwise wait for besides the magazine.
    platform::Music::WarmUp();
    DecodeSkin();
    // The magazine's name is its archive's, without the extension.
    prepared.name = name.size() > 4 && name.ends_with(".zip") ? name.substr(0, name.size() - 4) : name;
  } catch (const std::exception& e) {
    prepared.magazine = nullptr;
    prepared.error = e.what();
  }
  prepared.bytes = {};
}

// Opens the reader on the magazine handed over. True when the reader runs.
EMSCRIPTEN_KEEPALIVE int quorvel_open() {
  Session().reset();
  const Prepared& prepared = Magazine();
  if (!prepared.magazine) {
    quorvel_page_failed(prepared.error.c_str());
    return 0;
  }
  try {
    Session() = std::make_unique<WebSession>(prepared.magazine, prepared.name, &EndSession);
  } catch (const std::exception& e) {
    Session().reset();
    quorvel_page_failed(e.what());
    return 0;
  }
  if (Session()->Ended()) {
    Session().reset();
    quorvel_page_ended();
    return 0;
  }
#ifdef QUORVEL_WEB_ASYNCIFY
  // Returns to the page at the loop's first sleep; the loop goes on after it.
  Session()->RunSleeping();
#endif
  return 1;
}

// Input from the page, by the numbers platform::InputFromPage takes.
EMSCRIPTEN_KEEPALIVE void quorvel_input(int kind, int x, int y, int button, int key, int wheel) {
  if (!Session()) return;
  if (const auto event = platform::InputFromPage(kind, x, y, button, key, wheel)) Session()->Push(*event);
}

// Touch gestures (the page's): what a finger on (x, y) of the frame is over
// (WebSession::TouchArea's number), the entry list's line height, and the
// list moved by whole lines.
EMSCRIPTEN_KEEPALIVE int quorvel_touch_area(int x, int y) {
  return Session() ? static_cast<int>(Session()->TouchAreaAt(x, y)) : 0;
}

EMSCRIPTEN_KEEPALIVE int quorvel_list_line_pitch() { return Session() ? Session()->ListLinePitch() : 0; }

EMSCRIPTEN_KEEPALIVE void quorvel_scroll_list(int lines) {
  if (Session()) Session()->ScrollList(lines);
}

// A command of the browser's media session (its handlers call this):
// platform::MediaCommand's number.
EMSCRIPTEN_KEEPALIVE void quorvel_media(int command) {
  if (!Session()) return;
  if (const auto media = platform::MediaCommandFromPage(command)) Session()->PushMedia(*media);
}

// Links into the magazine, by the text of the page's address after '#'.
// The texts returned stay valid until the next call.

// Before the reader opens: what the magazine lacks of what the address
// names, for the start screen; empty when it holds all of it.
EMSCRIPTEN_KEEPALIVE const char* quorvel_check_address(const char* text) {
  const Prepared& prepared = Magazine();
  Answer() = prepared.magazine ? browser::MissingFromMagazine(*prepared.magazine, text) : std::string();
  return Answer().c_str();
}

// Opens what the address names in the open reader.
EMSCRIPTEN_KEEPALIVE void quorvel_open_address(const char* text) {
  if (Session()) Session()->OpenAddress(text);
}

// The address of what is open, with a scrolled page's row.
EMSCRIPTEN_KEEPALIVE const char* quorvel_link_address() {
  Answer() = Session() ? Session()->LinkAddress() : std::string();
  return Answer().c_str();
}

}  // extern "C"

int main() {
  // Names sort in the user's locale; nothing else depends on it.
  std::setlocale(LC_COLLATE, "");
  std::setlocale(LC_CTYPE, "");
  return 0;
}
