"""What the tests of the shipped readers share: a reader started by any
command under Xvfb, the clicks that open a page and a picture, and checks of
its frames against the headless backend's and of its music against
libopenmpt's own render."""

import ctypes
import os
import re
import subprocess
import time

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
from harness.reader_session import ReaderSession
import openmpt

# The same clicks in the shipped reader and on the headless backend; after
# each script the frames must agree.
SCRIPTS = {
    "start": ["move:950,500"],
    "picture": ["click:380,133", "click:200,198", "click:890,160", "move:950,500"],
    "page": ["click:220,133", "click:200,195", "click:890,160", "move:950,500"],
}
EXIT_BUTTON = (50, 300)
FRAME_SECONDS = 20
RATE = 44100
# libopenmpt's render parameters.
RENDER_INTERPOLATIONFILTER_LENGTH = 3
RENDER_VOLUMERAMPING_STRENGTH = 4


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

    def act(self, action):
        kind, where = action.split(":")
        x, y = (int(v) for v in where.split(","))
        if kind == "click":
            self.click(x, y)
        else:
            self.move(x, y)


def differing_pixels(a, b):
    return int(np.count_nonzero(np.any(np.asarray(a) != np.asarray(b), axis=2)))


def compare_frames(session, screenshot_tool, magazine, out_dir, tag, allowed):
    """Plays SCRIPTS in the session; returns the failures."""
    failures = []
    done = []
    for name, actions in SCRIPTS.items():
        for action in actions:
            session.act(action)
        done += actions
        expected_path = os.path.join(out_dir, name + "-headless.png")
        subprocess.run([screenshot_tool, magazine, expected_path] + done, check=True)
        expected = Image.open(expected_path).convert("RGB")
        # A busy machine may take a while to present the frame (the first one
        # above all): look again until it agrees or the time is up.
        deadline = time.time() + FRAME_SECONDS
        while True:
            shot = session.screenshot(os.path.join(out_dir, "%s-%s.png" % (name, tag)))
            count = differing_pixels(shot, expected)
            if count <= allowed or time.time() > deadline:
                break
            time.sleep(0.5)
        print("%-8s %d pixels differ from the headless frame" % (name, count))
        if count > allowed:
            failures.append("%s: %d pixels differ" % (name, count))
    return failures


def exit_by_button(session):
    session.click(*EXIT_BUTTON)
    status = session.wait_exit(seconds=20)
    print("exit status %r" % (status,))
    return [] if status == 0 else ["exit status %r" % (status,)]


def first_category_tracks(magazine, count=1):
    """The first music category's name and its first `count` files, as the
    playlist has them."""
    music = os.path.join(magazine, "MAG", "MUSIC")
    categories = sorted((n for n in os.listdir(music)
                         if not n.startswith(".") and os.path.isdir(os.path.join(music, n))), key=str.lower)
    folder = os.path.join(music, categories[0])
    files = sorted((n for n in os.listdir(folder)
                    if not n.startswith(".") and os.path.isfile(os.path.join(folder, n))), key=str.lower)
    return categories[0], [os.path.join(folder, f) for f in files[:count]]


def title_of(category, path):
    """The track's title as the reader shows it: its category, then the module's own title."""
    with openmpt.load_file(path) as module:
        return "%s - %s" % (category, module.metadata("title"))


def first_track(magazine):
    """The jukebox starts with the first file of the first music category."""
    return first_category_tracks(magazine)[1][0]


def render_as_the_jukebox(path):
    """libopenmpt's render of a module with the jukebox's settings: no
    interpolation, libopenmpt's volume ramping, no dither, as 16-bit frames."""
    lib = openmpt.library()
    lib.openmpt_module_set_render_param.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int32]
    lib.openmpt_module_ctl_set_integer.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int64]
    with openmpt.load_file(path) as module:
        lib.openmpt_module_set_render_param(module._handle, RENDER_INTERPOLATIONFILTER_LENGTH, 1)
        lib.openmpt_module_set_render_param(module._handle, RENDER_VOLUMERAMPING_STRENGTH, -1)
        lib.openmpt_module_ctl_set_integer(module._handle, b"dither", 0)
        return np.clip(np.round(module.render() * 32768), -32768, 32767)


def best_match(recorded, reference):
    """The normalised correlation of the reference's left channel with the
    recording's at the offset where they agree best, and that offset."""
    ref = reference[:, 0].astype(np.float64)
    rec = recorded[:, 0].astype(np.float64)
    if len(rec) < len(ref):
        return 0.0, 0
    n = 1 << int(np.ceil(np.log2(len(rec) + len(ref))))
    corr = np.fft.irfft(np.fft.rfft(rec, n) * np.conj(np.fft.rfft(ref, n)), n)[:len(rec) - len(ref) + 1]
    # Each offset's correlation divided by the energy of the recording there,
    # so that a loud passage does not outscore the matching one.
    energy = np.concatenate(([0.0], np.cumsum(rec * rec)))
    window = np.sqrt(np.maximum(energy[len(ref):] - energy[:-len(ref)], 0.0))
    scores = corr / (window * np.linalg.norm(ref) + 1e-9)
    offset = int(np.argmax(scores))
    return float(scores[offset]), offset


def check_music(audio_file, magazine, keep_as=None, seconds=3.0, least_correlation=0.9999):
    """The disk audio file is not silent and holds libopenmpt's render of the
    first track's first seconds. A copy of the recording is kept as `keep_as`."""
    recorded = np.fromfile(audio_file, dtype="<i2") if os.path.exists(audio_file) else np.zeros(0, "<i2")
    if keep_as:
        recorded.tofile(keep_as)
    recorded = recorded[:len(recorded) // 2 * 2].reshape(-1, 2)
    peak = int(np.max(np.abs(recorded))) if recorded.size else 0
    reference = render_as_the_jukebox(first_track(magazine))
    reference = reference[:int(seconds * RATE)]
    score, offset = best_match(recorded, reference)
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
