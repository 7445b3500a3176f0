"""The music of the web reader while the reader works: what the browser
played, as it played it, checked for gaps against libopenmpt's render.

The program renders the music on the page's main thread, between the
reader's steps, and hands it to a player on the browser's audio thread
that holds a second ahead: a step longer than that (decoding a large
picture, opening a long page, a loaded machine) would leave the player
without samples. The tap here records what reaches the page's audio
destination on the browser's audio thread, in real time: music handed over
too late shows there as silence, which the render does not have. The
page's long tasks (what keeps its main thread from the sound) are counted
too.

    python3 -m harness.music_gaps WEB_BUILD [--seconds N]   the figures of N seconds' walking (20)
"""

import base64
import os
import shutil
import sys
import tempfile
import time
import zipfile

import numpy as np

from harness import sound_matching
from harness.browser_session import BrowserSession
from harness.jukebox import first_track, listed, render_as_the_jukebox
from harness.sound_matching import RATE

# Installed before any script of the page runs. Each AudioContext loads a
# worklet that passes its input through and keeps a copy as 16-bit frames;
# a node that connects to the destination is connected through it as soon
# as it has loaded (until then the first milliseconds play directly). The
# page's main thread receives the copies as messages, late when it is busy,
# but none is lost; the context's frame where the copies start is kept, to
# place what was played in the context's time. The page's long tasks are
# kept too: what starves it.
PLAYED_TAP = r"""
(function () {
  const played = window.quorvelPlayed = { chunks: [], rate: 0, longTasks: [], firstFrame: null };
  const source = `
    class QuorvelPlayed extends AudioWorkletProcessor {
      constructor() { super(); this.buffer = new Int16Array(2 * 8192); this.used = 0; }
      process(inputs, outputs) {
        const input = inputs[0], output = outputs[0];
        const frames = output[0].length;
        if (this.used === 0) this.first = currentFrame;
        for (let c = 0; c < output.length; ++c) {
          if (input.length) output[c].set(input[Math.min(c, input.length - 1)]);
        }
        for (let i = 0; i < frames; ++i) {
          const l = input.length ? input[0][i] : 0, r = input.length ? input[input.length > 1 ? 1 : 0][i] : 0;
          this.buffer[this.used++] = Math.max(-32768, Math.min(32767, Math.round(l * 32768)));
          this.buffer[this.used++] = Math.max(-32768, Math.min(32767, Math.round(r * 32768)));
          if (this.used === this.buffer.length) {
            this.port.postMessage({ samples: this.buffer, frame: this.first });
            this.buffer = new Int16Array(this.buffer.length);
            this.used = 0;
          }
        }
        return true;
      }
    }
    registerProcessor("quorvel-played", QuorvelPlayed);`;
  const url = URL.createObjectURL(new Blob([source], { type: "application/javascript" }));
  const Context = window.AudioContext;
  const loading = new WeakMap();
  window.AudioContext = function () {
    const context = new Context(...arguments);
    played.rate = context.sampleRate;
    loading.set(context, context.audioWorklet.addModule(url));
    return context;
  };
  window.AudioContext.prototype = Context.prototype;

  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (destination) {
    if (!(destination instanceof AudioDestinationNode) || !loading.has(this.context)) {
      return connect.apply(this, arguments);
    }
    const node = this, context = this.context;
    connect.call(node, destination);
    loading.get(context).then(function () {
      const tap = new AudioWorkletNode(context, "quorvel-played",
                                       { numberOfInputs: 1, numberOfOutputs: 1, outputChannelCount: [2] });
      tap.port.onmessage = function (e) {
        if (played.firstFrame === null) played.firstFrame = e.data.frame;
        played.chunks.push(e.data.samples);
      };
      connect.call(node, tap);
      connect.call(tap, destination);
      node.disconnect(destination);
    });
    return destination;
  };

  if (window.PerformanceObserver) {
    new PerformanceObserver(function (list) {
      list.getEntries().forEach(function (t) { played.longTasks.push(t.duration); });
    }).observe({ entryTypes: ["longtask"] });
  }
})();
"""

# The demo magazine's controls: the section buttons, the category menu's
# first line and its pitch, the entry list's first line and its pitch.
HIRES = (380, 133)
ASCII = (220, 133)
CATEGORY = (200, 198)
CATEGORY_PITCH = 32
ENTRY = (890, 160)
ENTRY_PITCH = 13
KEY_DOWN = 40
# A keyboard's auto-repeat: about 30 presses a second.
REPEAT_SECONDS = 1 / 30


def categories(magazine, section):
    """The section's categories with their entries' count, in the menu's order."""
    folder = os.path.join(magazine, "MAG", section)
    return [len(listed(os.path.join(folder, n), False)) for n in listed(folder, True)]


def walk(magazine):
    """Every picture and every page of the magazine once, as the headless
    screenshot tool's actions: each picture category opened at its first
    entry and stepped through with Down, each page opened by its entry."""
    actions = []
    for index, count in enumerate(categories(magazine, "HIRES")):
        actions += ["click:%d,%d" % HIRES, "click:%d,%d" % (CATEGORY[0], CATEGORY[1] + index * CATEGORY_PITCH),
                    "click:%d,%d" % ENTRY] + ["key:%d" % KEY_DOWN] * (count - 1)
    for index, count in enumerate(categories(magazine, "ASCII")):
        actions += ["click:%d,%d" % ASCII, "click:%d,%d" % (CATEGORY[0], CATEGORY[1] + index * CATEGORY_PITCH)]
        actions += ["click:%d,%d" % (ENTRY[0], ENTRY[1] + entry * ENTRY_PITCH) for entry in range(count)]
    return actions


def walk_paced(session, actions):
    """The actions one after the other, as fast as a key repeats."""
    for action in actions:
        started = time.time()
        session.act(action)
        time.sleep(max(0.0, REPEAT_SECONDS - (time.time() - started)))


def played_audio(session):
    """What the destination played so far, as int16 frames (n, 2)."""
    text = session.evaluate("""(function () {
      const chunks = quorvelPlayed.chunks;
      let frames = 0;
      chunks.forEach(function (c) { frames += c.length; });
      const all = new Int16Array(frames);
      let at = 0;
      chunks.forEach(function (c) { all.set(c, at); at += c.length; });
      const bytes = new Uint8Array(all.buffer);
      let text = "";
      for (let i = 0; i < bytes.length; i += 32768) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
      }
      return btoa(text);
    })()""")
    return np.frombuffer(base64.b64decode(text), dtype="<i2").reshape(-1, 2)


def locate(haystack, needle):
    """The harness's correlation, on one channel."""
    return sound_matching.locate(haystack[:, None], needle[:, None])


def find_gaps(played, reference, tolerance=4, block=256, piece=2048):
    """Follows the render through the recording from the recording's first
    sounding samples, found in the render. A stretch of the recording that
    is not the render's next samples is a gap (silence, or an old buffer
    played again); after it the render goes on, from the same place or a
    little later (what was rendered too late is never heard). Returns
    (frames followed, [(where in the recording, frames), ...]), or None
    when the recording's start is not in the render."""
    left_p = played[:, 0].astype(np.int32)
    left_r = reference[:, 0].astype(np.int32)
    sounding = np.nonzero(np.abs(left_p) > 100)[0]
    if not len(sounding):
        return None
    p = int(sounding[0])

    def agrees(p, r, length):
        return r + length <= len(left_r) and np.max(np.abs(left_p[p:p + length] - left_r[r:r + length])) <= tolerance

    r, score = locate(left_r, left_p[p:p + piece])
    if score < 0.999 or not agrees(p, r, piece):
        return None
    start, gaps = p, []

    while p + block <= len(left_p) and r + block <= len(left_r):
        wrong = np.nonzero(np.abs(left_p[p:p + block] - left_r[r:r + block]) > tolerance)[0]
        if not len(wrong):
            p, r = p + block, r + block
            continue
        p, r = p + int(wrong[0]), r + int(wrong[0])
        # The first place after it where the recording is the render again,
        # no earlier in the render than where it stopped.
        q = p + block
        while q + piece <= len(left_p):
            horizon = left_r[r:r + (q - p) + RATE + piece]
            at, score = locate(horizon, left_p[q:q + piece])
            if score > 0.999 and agrees(q, r + at, piece):
                break
            q += block
        gaps.append((p, q - p))
        if q + piece > len(left_p):
            p = len(left_p)
            break
        p, r = q, r + at
    return p - start, gaps


def open_tapped(session):
    """Opens the reader in `session` with the tap on what the page plays."""
    session.call("Page.addScriptToEvaluateOnNewDocument", source=PLAYED_TAP)
    session.open()
    session.wait_for_message(lambda text: text == "Click to open the magazine")
    session.click(512, 384)


def music_while_walking(site, magazine, out_dir, seconds, after_first_walk=None):
    """Walks the magazine for about `seconds` while the first track plays;
    returns the figures. `after_first_walk(session, actions)`, when given,
    may check where the first walk ended."""
    actions = walk(magazine)
    with BrowserSession(site) as session:
        open_tapped(session)
        time.sleep(1.0)
        session.evaluate("quorvelPlayed.longTasks = []")  # the walk's own, not the opening's
        walks = 0
        started = time.time()
        while walks == 0 or time.time() - started < seconds:
            walk_paced(session, actions)
            if walks == 0 and after_first_walk:
                after_first_walk(session, actions)
            walks += 1
        time.sleep(1.0)  # the last steps' music
        played = played_audio(session)
        stats = session.evaluate("({rate: quorvelPlayed.rate, longTasks: quorvelPlayed.longTasks})")
    if out_dir:
        played.reshape(-1).tofile(os.path.join(out_dir, "music-played.raw"))
    reference = render_as_the_jukebox(first_track(magazine)).astype(np.int16)
    found = find_gaps(played, reference) if stats["rate"] == RATE else None
    tasks = stats["longTasks"]
    return {
        "walks": walks, "rate": stats["rate"], "played": len(played) / RATE, "found": found,
        "long_tasks": len(tasks), "longest_task": max(tasks) if tasks else 0.0,
    }


def music_through_stalls(site, magazine, stall_ms, stalls):
    """The first track playing while the page's main thread is held busy
    `stalls` times for `stall_ms` each, as a long step of the reader would
    hold it; returns the gaps as find_gaps gives them."""
    with BrowserSession(site) as session:
        open_tapped(session)
        time.sleep(2.0)
        for _ in range(stalls):
            session.evaluate("(function () { const t = performance.now(); while (performance.now() - t < %d) {} })()"
                             % stall_ms)
            time.sleep(1.5)
        played = played_audio(session)
        rate = session.evaluate("quorvelPlayed.rate")
    reference = render_as_the_jukebox(first_track(magazine)).astype(np.int16)
    return find_gaps(played, reference) if rate == RATE else None


def describe(figures):
    found = figures["found"]
    line = ("%d walks, %.1f s played; %d long tasks, the longest %.0f ms; "
            % (figures["walks"], figures["played"], figures["long_tasks"], figures["longest_task"]))
    if found is None:
        return line + "the music's start is not in what was played"
    followed, gaps = found
    longest = max((g[1] for g in gaps), default=0)
    return line + ("%.1f s of the music followed, %d gaps, the longest %.1f ms, %.1f ms in all"
                   % (followed / RATE, len(gaps), longest * 1000 / RATE, sum(g[1] for g in gaps) * 1000 / RATE))


def gap_failures(figures, least_seconds):
    found = figures["found"]
    if found is None:
        return ["the music while walking the magazine: its start is not in what the page played"]
    followed, gaps = found
    failures = []
    if gaps:
        failures.append("the music while walking the magazine: %d gaps, the longest %.1f ms"
                        % (len(gaps), max(g[1] for g in gaps) * 1000 / RATE))
    if followed < least_seconds * RATE:
        failures.append("the music while walking the magazine: only %.1f s followed" % (followed / RATE))
    return failures


def main():
    web_build = sys.argv[1]
    seconds = float(sys.argv[sys.argv.index("--seconds") + 1]) if "--seconds" in sys.argv else 20
    site = tempfile.mkdtemp(prefix="quorvel-web-gaps-")
    try:
        for name in ("index.html", "quorvel.js", "quorvel.wasm", "magazine.zip"):
            shutil.copy(os.path.join(web_build, name), site)
        magazine = os.path.join(site, "unpacked")
        with zipfile.ZipFile(os.path.join(site, "magazine.zip")) as archive:
            archive.extractall(magazine)
        figures = music_while_walking(site, magazine, None, seconds)
    finally:
        shutil.rmtree(site, ignore_errors=True)
    print("web: music while walking the magazine: " + describe(figures))


if __name__ == "__main__":
    main()
