#include "platform/web/browser_page.h"

#include <emscripten/emscripten.h>

#include "platform/system/event.h"

// The page's side of drawing: the canvas takes the frame's size, and a
// rectangle of the shown picture, kept as RGBA bytes in the program's
// memory, is put into it. The view of memory is made anew each time, since
// memory may have grown since the last.
EM_JS(void, quorvel_canvas_resize, (int width, int height), {
  const canvas = Module.quorvelCanvas;
  canvas.width = width;
  canvas.height = height;
  if (Module.quorvelFitCanvas) Module.quorvelFitCanvas();
});

EM_JS(void, quorvel_canvas_put, (const uint8_t* rgba, int width, int height, int left, int top, int right, int bottom), {
  const canvas = Module.quorvelCanvas;
  const picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
  canvas.getContext("2d").putImageData(picture, 0, 0, left, top, right - left, bottom - top);
  // The page may show the frame through a scaled copy of its own.
  if (Module.quorvelFrameDrawn) Module.quorvelFrameDrawn(left, top, right, bottom);
  const times = Module.quorvelTimes;
  if (times && times.firstFrame === null) times.firstFrame = performance.now();
});

EM_JS(int, quorvel_page_width, (), { return window.innerWidth; });
EM_JS(int, quorvel_page_height, (), { return window.innerHeight; });

// The browser's actions by the numbers of MediaCommand: each calls the
// page's entry with its command. A browser without a media session, or
// without one of the actions, simply offers fewer.
EM_JS(void, quorvel_media_session_open, (), {
  if (!("mediaSession" in navigator)) return;
  var actions = [ ["play", 1], ["pause", 2], ["stop", 3], ["nexttrack", 4], ["previoustrack", 5] ];
  actions.forEach(function (action) {
    try {
      navigator.mediaSession.setActionHandler(action[0], function () { Module._quorvel_media(action[1]); });
    } catch (e) {
    }
  });
});

static_assert(static_cast<int>(platform::MediaCommand::Play) == 1 &&
                  static_cast<int>(platform::MediaCommand::Pause) == 2 &&
                  static_cast<int>(platform::MediaCommand::Stop) == 3 &&
                  static_cast<int>(platform::MediaCommand::Next) == 4 &&
                  static_cast<int>(platform::MediaCommand::Previous) == 5,
              "the browser's actions name the commands by these numbers");

EM_JS(void, quorvel_media_session_show,
      (const char* title, const char* artist, const char* album, const char* state, double duration,
       double position),
      {
        if (!("mediaSession" in navigator)) return;
        var text = UTF8ToString(title);
        navigator.mediaSession.metadata = text === "" ? null : new MediaMetadata({
          title: text,
          artist: UTF8ToString(artist),
          album: UTF8ToString(album),
        });
        navigator.mediaSession.playbackState = UTF8ToString(state);
        if (!navigator.mediaSession.setPositionState) return;
        try {
          if (duration > 0) {
            navigator.mediaSession.setPositionState(
                {duration: duration, playbackRate: 1, position: Math.min(position, duration)});
          } else {
            navigator.mediaSession.setPositionState();
          }
        } catch (e) {
        }
      });

EM_JS(void, quorvel_media_session_close, (), {
  if (!("mediaSession" in navigator)) return;
  [ "play", "pause", "stop", "nexttrack", "previoustrack" ].forEach(function (action) {
    try {
      navigator.mediaSession.setActionHandler(action, null);
    } catch (e) {
    }
  });
  navigator.mediaSession.metadata = null;
  navigator.mediaSession.playbackState = "none";
});

namespace platform {

double BrowserPage::now_ms() { return emscripten_get_now(); }

void BrowserPage::sleep_ms(uint32_t ms) { emscripten_sleep(ms); }

int BrowserPage::width() { return quorvel_page_width(); }

int BrowserPage::height() { return quorvel_page_height(); }

void BrowserPage::resize_canvas(int width, int height) { quorvel_canvas_resize(width, height); }

void BrowserPage::put_canvas(const uint8_t* rgba, int width, int height, const FrameArea& area) {
  quorvel_canvas_put(rgba, width, height, area.left, area.top, area.right, area.bottom);
}

void BrowserPage::open_media_session() { quorvel_media_session_open(); }

void BrowserPage::show_media_session(const MediaSessionState& state) {
  quorvel_media_session_show(state.title.c_str(), state.artist.c_str(), state.album.c_str(), state.playback.c_str(),
                             state.duration_s, state.position_s);
}

void BrowserPage::close_media_session() { quorvel_media_session_close(); }

}  // namespace platform
