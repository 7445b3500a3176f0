"""A soak: the real reader under Xvfb with a window manager, on a sound server
of its own whose spare sinks come and go, given random input through the X
server for a chosen time with the music playing throughout, as a reader who
leaves it on for a weekend and comes back now and then.

    soak.py <quorvel> <make_hostile_magazine> <demo magazine> [--minutes N] [--seed S]

The magazine is the hostile one (its damaged pictures and pages give error
boxes, its odd names and crowds) with the demo's categories added; its
hostile music category is left out, so that what plays is always music
(the jukebox passes over a module that does not load in silence, which would
be a gap it asked for). The input never presses pause or stop, so the
music is never asked to be silent.

It prints: steps, boxes answered, deaths (must be 0), the reader's resident
memory every minute and its own (anonymous) part, whose slope after the
warm-up (a first visit to each section) must be flat, its file descriptors and threads at the start and the end (equal),
and the silences in the recording of the sink it plays on that are longer
than any in the music itself (none). It ends with status 1 when any of
these fails."""

import argparse
import os
import random
import shutil
import subprocess
import tempfile
import time

import numpy as np

from harness.jukebox import render_as_the_jukebox
from harness.reader_session import SKIP, ReaderSession
from harness.skin_points import inside, middle, place
from harness.sound_matching import RATE, loud
from harness.sound_server import SoundServer

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024  # larger than the window: drags leave it
FRAME_WIDTH, FRAME_HEIGHT = 1024, 768
SECTION_BUTTONS = [middle(role) for role in ("ASCII button", "MUSIC button", "HIRES button", "INFORMATION button")]
# The entry list's eight lines of 13 pixels, 100 wide, and the category menu's room.
LIST = place("entry list") + (100, 8 * 13)
MENU = place("category menu") + (300, 500)
PAGE_THUMB_X, LIST_THUMB_X = middle("page thumb")[0], middle("list thumb")[0]
ARROWS = [middle(role) for role in ("page up arrow", "page down arrow", "list up arrow", "list down arrow")]
# Pause and stop, besides the exit: the music is never asked to be silent.
AVOIDED = ["exit button", "pause button", "stop button"]
KEYS = ["Up", "Down", "Prior", "Next", "Return", "Escape", "space", "Home", "End", "a", "F1"]
WARM_UP_MINUTES = 2


def mixed_magazine(maker, demo, folder):
    subprocess.run([maker, folder], check=True, stdout=subprocess.DEVNULL)
    shutil.rmtree(os.path.join(folder, "MAG", "MUSIC", "hostile"))
    for section in ("ASCII", "HIRES", "MUSIC"):
        for category in os.listdir(os.path.join(demo, "MAG", section)):
            shutil.copytree(os.path.join(demo, "MAG", section, category), os.path.join(folder, "MAG", section, category))


def silent_runs(frames, least_seconds):
    """The runs of silence of at least `least_seconds` in `frames`, as
    (start, length) in seconds."""
    edges = np.flatnonzero(np.diff(np.concatenate(([1], loud(frames).astype(np.int8), [1]))))
    starts, ends = edges[0::2], edges[1::2]
    least = int(least_seconds * RATE)
    return [(s / RATE, (e - s) / RATE) for s, e in zip(starts, ends) if e - s >= least]


def longest_silence_in_music(demo):
    """The longest silence within any of the demo's modules, as the jukebox
    renders them, ends included: a silence up to this long is the music's own."""
    longest = 0.0
    music = os.path.join(demo, "MAG", "MUSIC")
    for category in os.listdir(music):
        for name in os.listdir(os.path.join(music, category)):
            frames = render_as_the_jukebox(os.path.join(music, category, name))
            for _, length in silent_runs(frames, 0.01):
                longest = max(longest, length)
    return longest


class Process:
    """What /proc tells of the reader."""

    def __init__(self, pid):
        self.pid = pid

    def memory_kb(self, field):
        """A field of /proc's status: VmRSS, all that is resident, or
        RssAnon, the reader's own memory. The rest of the resident memory is
        the pages of its libraries' files (Mesa's LLVM above all, whose code
        pages are faulted in as paths are first taken), which the system
        can drop at any time and which no leak grows."""
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def descriptors(self):
        return len(os.listdir("/proc/%d/fd" % self.pid))

    def threads(self):
        return len(os.listdir("/proc/%d/task" % self.pid))


class Monkey:
    """Random input through the X server, answering the boxes it brings."""

    def __init__(self, session, seed):
        self.session = session
        self.random = random.Random(seed)
        self.steps = 0
        self.boxes = 0

    def x(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.session.env, check=False, capture_output=True)

    def point(self, rect=None):
        while True:
            if rect is None:
                x, y = self.random.randrange(FRAME_WIDTH), self.random.randrange(FRAME_HEIGHT)
            else:
                x, y = rect[0] + self.random.randrange(rect[2]), rect[1] + self.random.randrange(rect[3])
            if not any(inside(x, y, role) for role in AVOIDED):
                return x, y

    def step(self):
        self.steps += 1
        what = self.random.randrange(100)
        r = self.random
        if what < 10:
            x, y = SECTION_BUTTONS[r.randrange(4)]
            self.x("mousemove", x, y, "click", 1)
        elif what < 22:
            self.x("mousemove", *self.point(MENU), "click", 1)
        elif what < 38:
            self.x("mousemove", *self.point(LIST), "click", 1)
        elif what < 46:
            self.x("mousemove", *self.point(), "click", 1)
        elif what < 50:
            self.x("mousemove", *self.point(LIST), "click", "--repeat", 2, "--delay", r.randrange(40, 200), 1)
        elif what < 53:
            self.x("mousemove", *self.point(), "click", 3)
        elif what < 61:
            self.drag()
        elif what < 65:
            x, y = ARROWS[r.randrange(4)]
            self.x("mousemove", x, y, "mousedown", 1, "sleep", r.uniform(0, 1.5), "mouseup", 1)
        elif what < 72:
            self.x("mousemove", *self.point(), "click", "--repeat", r.randrange(1, 12), "--delay", 20,
                   4 if r.random() < 0.5 else 5)
        elif what < 88:
            self.x("key", "--repeat", 1 if r.random() < 0.6 else r.randrange(2, 40), "--delay", 30, r.choice(KEYS))
        else:
            time.sleep(r.uniform(0, 3))
        self.answer_boxes()

    def drag(self):
        x = PAGE_THUMB_X if self.random.random() < 0.5 else LIST_THUMB_X
        y = self.random.randrange(166, 612)
        moves = []
        for _ in range(self.random.randrange(1, 10)):
            moves += ["mousemove", self.random.randrange(SCREEN_WIDTH), self.random.randrange(SCREEN_HEIGHT),
                      "sleep", 0.03]
        self.x("mousemove", x, y, "mousedown", 1, *moves, "mouseup", 1)

    def answer_boxes(self):
        """Each box open now: answered after a while by Return, a click or a
        double click on OK, or the window manager's close."""
        for _ in range(20):
            boxes = [(wid, g) for wid, g in self.session.windows().items() if g[2:] != (FRAME_WIDTH, FRAME_HEIGHT)]
            if not boxes:
                return
            wid, (left, top, width, height) = boxes[0]
            time.sleep(self.random.uniform(0, 1.0))
            how = self.random.randrange(4)
            if how == 0:
                self.x("key", "Return")
            elif how == 1:
                self.x("mousemove", left + width // 2, top + height - 23, "click", 1)
            elif how == 2:
                self.x("mousemove", left + width // 2, top + height - 23, "click", "--repeat", 2, "--delay", 60, 1)
            else:
                subprocess.run(["wmctrl", "-i", "-c", hex(wid)], env=self.session.env, capture_output=True)
            self.boxes += 1
            time.sleep(0.3)
        raise AssertionError("a box would not go")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("maker")
    parser.add_argument("demo")
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "openbox", "wmctrl", "pulseaudio", "parec"):
        if shutil.which(tool) is None:
            print("soak: %s is missing (make setup installs it)" % tool)
            raise SystemExit(SKIP)
    os.environ["LC_ALL"] = "C.UTF-8"
    print("soak: %.0f minutes, seed %d" % (args.minutes, args.seed), flush=True)
    folder = tempfile.mkdtemp(prefix="quorvel-soak-")
    failures = []
    try:
        mixed_magazine(args.maker, args.demo, folder)
        reader = os.path.join(folder, "quorvel")
        shutil.copy2(args.program, reader)
        music_silence = longest_silence_in_music(args.demo)
        with SoundServer(["main"]) as server, \
                ReaderSession(reader, folder, screen="%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT),
                              window_manager=True) as session:
            session.env.pop("SDL_DISKAUDIOFILE", None)
            session.env.pop("SDL_AUDIODRIVER", None)
            session.env.update(server.client_env())
            recording = server.record("main")
            session.start()
            monkey = Monkey(session, args.seed)
            process = Process(session.reader.pid)
            # A first visit to each section, then the figures to compare with.
            for x, y in SECTION_BUTTONS:
                monkey.x("mousemove", x, y, "click", 1)
                time.sleep(1)
            start_fds, start_threads = process.descriptors(), process.threads()
            started = time.time()
            deaths = 0
            samples = []  # (minutes, resident kB, own kB)
            spare = 0
            next_minute = started
            next_device = started + 20
            while time.time() - started < args.minutes * 60:
                if session.reader.poll() is not None:
                    deaths += 1
                    failures.append("the reader died (status %s) after %d steps, seed %d: %s" % (
                        session.reader.returncode, monkey.steps, args.seed,
                        session.reader.stderr.read().decode(errors="replace")[-2000:]))
                    session.start()
                    process = Process(session.reader.pid)
                if time.time() >= next_minute:
                    minutes = (time.time() - started) / 60
                    samples.append((minutes, process.memory_kb("VmRSS"), process.memory_kb("RssAnon")))
                    print("  %5.1f min: %d steps, %d boxes, resident %d kB (own %d kB), %d descriptors, %d threads" % (
                        minutes, monkey.steps, monkey.boxes, samples[-1][1], samples[-1][2], process.descriptors(),
                        process.threads()), flush=True)
                    next_minute += 60
                if time.time() >= next_device:
                    # A device plugged in or pulled out beside the one playing.
                    if spare:
                        server.remove_sink("spare")
                        spare = 0
                    else:
                        server.add_sink("spare")
                        spare = 1
                    next_device += 20
                monkey.step()
            for x, y in SECTION_BUTTONS:
                monkey.x("mousemove", x, y, "click", 1)
                time.sleep(1)
            monkey.answer_boxes()
            end_fds, end_threads = process.descriptors(), process.threads()
            recording.stop()
            frames = recording.frames()
            # The first second: the stream may start after the recording.
            gaps = [(s, n) for s, n in silent_runs(frames[RATE:], music_silence + 0.25)]
        later = [(m, own) for m, _, own in samples if m >= WARM_UP_MINUTES]
        slope = np.polyfit([m for m, _ in later], [kb for _, kb in later], 1)[0] * 60 if len(later) >= 2 else 0.0
        print("soak: %d steps, %d boxes, %d deaths, seed %d" % (monkey.steps, monkey.boxes, deaths, args.seed))
        print("resident memory: %s kB at the minutes" % ", ".join("%d" % kb for _, kb, _ in samples))
        print("the reader's own (anonymous) memory: %s kB at the minutes; slope after the warm-up %.0f kB/hour" % (
            ", ".join("%d" % own for _, _, own in samples), slope))
        print("descriptors %d -> %d, threads %d -> %d" % (start_fds, end_fds, start_threads, end_threads))
        print("recording %.0f s; the music's own longest silence %.2f s; longer silences: %s" % (
            len(frames) / RATE, music_silence, ", ".join("%.1f s at %.0f s" % (n, s) for s, n in gaps) or "none"))
        if start_fds != end_fds or start_threads != end_threads:
            failures.append("descriptors or threads changed")
        if gaps:
            failures.append("%d gaps in the music" % len(gaps))
        # Flat: less than a megabyte an hour, where a picture kept per step
        # would be hundreds.
        if slope > 1024:
            failures.append("resident memory grows by %.0f kB an hour" % slope)
    finally:
        subprocess.run(["chmod", "-R", "u+rwX", folder])
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAILED: " + failure)
    raise SystemExit(1 if failures else 0)


if __name__ == "__main__":
    main()
