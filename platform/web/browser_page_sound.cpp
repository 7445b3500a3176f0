#include "platform/web/browser_page_sound.h"

#include <emscripten/emscripten.h>

// The player, on the browser's audio thread: the frames it is handed, in
// order, as long as it plays; silence when it holds none or is stopped. It
// asks for more whenever what it holds and has asked for falls a request
// short of what it should hold ahead. A stop keeps what it holds, a flush
// drops it.
//
// Until its code has loaded (a moment after the context opens) what the
// program hands it waits in the page. The source of the player is its
// function's own text, run in the worklet's scope.
EM_JS(int, quorvel_sound_open, (int rate, int ahead, int request, void* listener), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context || !window.AudioWorkletNode) return 0;
  let context;
  try {
    context = new Context({ sampleRate: rate });
  } catch (e) {
    return 0;
  }
  if (!context.audioWorklet) {
    context.close();
    return 0;
  }
  const sound = { context: context, node: null, waiting: [] };
  sound.post = function (message, transfer) {
    if (sound.node) {
      sound.node.port.postMessage(message, transfer);
    } else {
      sound.waiting.push([message, transfer]);
    }
  };
  Module.quorvelSound = sound;

  const player = function () {
    class QuorvelMusic extends AudioWorkletProcessor {
      constructor(options) {
        super();
        this.ahead = options.processorOptions.ahead;
        this.request = options.processorOptions.request;
        this.pieces = [];
        this.offset = 0;
        this.held = 0;
        this.asked = 0;
        this.playing = false;
        this.port.onmessage = (e) => {
          const message = e.data;
          if (message.flush) {
            this.pieces = [];
            this.offset = 0;
            this.held = 0;
            this.asked = 0;
          }
          if (message.music) {
            this.pieces.push(message.music);
            this.held += message.music.length / 2;
            this.asked = Math.max(0, this.asked - message.music.length / 2);
          }
          if (message.play !== undefined) {
            this.playing = message.play;
            this.asked = 0;
          }
        };
      }
      process(inputs, outputs) {
        const left = outputs[0][0], right = outputs[0][1];
        if (!this.playing) return true;
        let at = 0;
        while (at < left.length && this.pieces.length) {
          const piece = this.pieces[0];
          const frames = Math.min(left.length - at, piece.length / 2 - this.offset);
          for (let i = 0; i < frames; ++i) {
            left[at + i] = piece[2 * (this.offset + i)] / 32768;
            right[at + i] = piece[2 * (this.offset + i) + 1] / 32768;
          }
          at += frames;
          this.offset += frames;
          this.held -= frames;
          if (this.offset * 2 === piece.length) {
            this.pieces.shift();
            this.offset = 0;
          }
        }
        if (this.held + this.asked <= this.ahead - this.request) {
          const wanted = this.ahead - this.held - this.asked;
          this.asked += wanted;
          this.port.postMessage({ wanted: wanted });
        }
        return true;
      }
    }
    registerProcessor("quorvel-music", QuorvelMusic);
  };
  const url = URL.createObjectURL(new Blob(["(" + player.toString() + ")();"], { type: "text/javascript" }));
  context.audioWorklet.addModule(url).then(function () {
    URL.revokeObjectURL(url);
    if (Module.quorvelSound !== sound) return;
    const node = new AudioWorkletNode(context, "quorvel-music", {
      numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2],
      processorOptions: { ahead: ahead, request: request },
    });
    node.port.onmessage = function (e) {
      if (Module.quorvelSound === sound) _quorvel_sound_wanted(listener, e.data.wanted);
    };
    node.connect(context.destination);
    sound.node = node;
    sound.waiting.forEach(function (waiting) { node.port.postMessage(waiting[0], waiting[1]); });
    sound.waiting = [];
  }, function (error) {
    console.error("The page's sound cannot start: " + error);
  });
  return 1;
});

EM_JS(void, quorvel_sound_close, (), {
  const sound = Module.quorvelSound;
  if (!sound) return;
  Module.quorvelSound = null;
  if (sound.node) sound.node.disconnect();
  sound.context.close().catch(function () {});
});

// The frames are copied out of the program's memory and handed over whole.
EM_JS(void, quorvel_sound_queue, (const int16_t* stereo, int frames), {
  const music = HEAP16.slice(stereo >> 1, (stereo >> 1) + frames * 2);
  Module.quorvelSound.post({ music: music }, [music.buffer]);
});

EM_JS(void, quorvel_sound_play, (int play), {
  const sound = Module.quorvelSound;
  if (play && sound.context.state === "suspended") sound.context.resume().catch(function () {});
  sound.post({ play: play !== 0 }, []);
});

EM_JS(void, quorvel_sound_flush, (), { Module.quorvelSound.post({ flush: true }, []); });

EM_JS(void, quorvel_sound_rest, (), {
  const sound = Module.quorvelSound;
  if (sound.context.state === "running") sound.context.suspend().catch(function () {});
});

extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_sound_wanted(void* listener, int frames) {
  if (frames > 0) static_cast<platform::PageSound::Listener*>(listener)->FramesWanted(static_cast<std::size_t>(frames));
}

namespace platform {

bool BrowserPageSound::open(int rate, std::size_t ahead_frames, std::size_t request_frames, Listener& listener) {
  return quorvel_sound_open(rate, static_cast<int>(ahead_frames), static_cast<int>(request_frames), &listener) != 0;
}

void BrowserPageSound::close() { quorvel_sound_close(); }

void BrowserPageSound::queue(const int16_t* stereo, std::size_t frames) {
  quorvel_sound_queue(stereo, static_cast<int>(frames));
}

void BrowserPageSound::play() { quorvel_sound_play(1); }

void BrowserPageSound::hold() { quorvel_sound_play(0); }

void BrowserPageSound::flush() { quorvel_sound_flush(); }

void BrowserPageSound::rest() { quorvel_sound_rest(); }

}  // namespace platform
