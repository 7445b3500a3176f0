"""What the tests of the shipped readers share: a reader started by any
command under Xvfb, the clicks that open a page and a picture, and checks of
its frames against the headless backend's and of its music against
libopenmpt's own render."""

import os
import re
import subprocess
import time

import numpy as np
from PIL import Image

from harness.jukebox import first_track, render_as_the_jukebox
from harness.reader_session import ReaderSession
from harness.skin_points import middle
from harness.sound_matching import RATE, locate, read_frames
from harness.waiting import poll

HERE = os.path.dirname(os.path.abspath(__file__))

# The same clicks in the shipped reader and on the headless backend; after
# each script the frames must agree.
SCRIPTS = {
    "start": ["move:950,500"],
    "picture": ["click:380,133", "click:200,198", "click:890,160", "move:950,500"],
    "page": ["click:220,133", "click:200,195", "click:890,160", "move:950,500"],
}
FRAME_SECONDS = 20


def shipped_sdl_version():
    """The SDL both shipped readers carry, from the one place the build keeps it."""
    with open(os.path.join(HERE, "..", "..", "tools", "debian-source.sh")) as f:
        return re.search(r"^shipped_sdl_version=([0-9.]+)", f.read(), re.M).group(1)


def check_version(stdout, status):
    """--version names the reader and the shipped SDL, both as built and as
    loaded: a reader that found another SDL at run time would show it here."""
    sdl = shipped_sdl_version()
    lines = stdout.splitlines()
    print("--version: %r, status %d" % (stdout.strip(), status))
    if (status != 0 or len(lines) != 2 or not lines[0].startswith("quorvel ")
            or lines[1] != "SDL %s (running %s)" % (sdl, sdl)):
        return ["--version printed %r with status %d, not the reader's and SDL %s's" % (stdout, status, sdl)]
    return []


class CommandSession(ReaderSession):
    """A reader started by `command` (a launcher and its arguments), which may
    be set once the X server runs, for commands that name its display."""

    def __init__(self, command, env=None):
        super().__init__("/", "/")
        self.command = command
        self.extra_env = env or {}

    def start(self, seconds=60):
        self.env.update(self.extra_env)
        self.reader = subprocess.Popen(self.command, cwd=self.tmp, env=self.env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self._wait_for(lambda: self.window_id() is not None, "the reader's window", seconds=seconds)
        time.sleep(1.5)  # its first frame


def differing_pixels(a, b):
    return int(np.count_nonzero(np.any(np.asarray(a) != np.asarray(b), axis=2)))


def compare_frames(session, screenshot_tool, magazine, out_dir, tag, allowed=0, scripts=SCRIPTS, done=None):
    """Plays each of `scripts` in the session, after the actions `done`
    before (which grows by them), and compares its frame with the headless
    backend's for the same actions; returns the failures."""
    failures = []
    done = [] if done is None else done
    for name, actions in scripts.items():
        for action in actions:
            session.act(action)
        done += actions
        file_name = name.replace(" ", "-")
        expected_path = os.path.join(out_dir, file_name + "-headless.png")
        subprocess.run([screenshot_tool, magazine, expected_path] + done, check=True)
        expected = Image.open(expected_path).convert("RGB")
        # A busy machine may take a while to present the frame (the first one
        # above all), and a page draws on its next round: look again until it
        # agrees or the time is up.
        count = None

        def agrees():
            nonlocal count
            count = differing_pixels(session.screenshot(os.path.join(out_dir, "%s-%s.png" % (file_name, tag))),
                                     expected)
            return count <= allowed
        poll(agrees, FRAME_SECONDS, interval=0.3)
        print("%-10s %d pixels differ from the headless frame" % (name, count))
        if count > allowed:
            failures.append("%s: %d pixels differ" % (name, count))
    return failures


def exit_by_button(session):
    session.click(*middle("exit button"))
    status = session.wait_exit(seconds=20)
    print("exit status %r" % (status,))
    return [] if status == 0 else ["exit status %r" % (status,)]


def check_music(audio_file, magazine, keep_as=None, seconds=3.0, least_correlation=0.9999):
    """The disk audio file is not silent and holds libopenmpt's render of the
    first track's first seconds. A copy of the recording is kept as `keep_as`."""
    recorded = read_frames(audio_file)
    if keep_as:
        recorded.tofile(keep_as)
    peak = int(np.max(np.abs(recorded))) if recorded.size else 0
    reference = render_as_the_jukebox(first_track(magazine))
    reference = reference[:int(seconds * RATE)]
    offset, score = locate(recorded, reference)
    piece = recorded[offset:offset + len(reference)]
    largest = int(np.max(np.abs(piece - reference))) if len(piece) == len(reference) else -1
    print("music: %.1f s recorded, peak %d; libopenmpt's first %.1f s found at %.2f s, correlation %.6f, "
          "samples differ by at most %d" % (len(recorded) / RATE, peak, len(reference) / RATE, offset / RATE,
                                            score, largest))
    failures = []
    if peak < 1000:
        failures.append("the music was silent")
    if score < least_correlation:
        failures.append("the music does not match libopenmpt's render (correlation %.6f)" % score)
    return failures
