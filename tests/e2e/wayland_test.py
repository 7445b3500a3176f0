"""The real reader on a Wayland desktop (Weston, 1280 x 1024), as a Wayland
client and as an X client through XWayland, without options, with --desktop
and with --window. In each the demo magazine's first frame is on screen
whole, pixel for pixel as the headless backend draws it, and the output
keeps its mode: a compositor changes it for no client. Without options the
reader cannot switch, so it is shown at 1:1: through XWayland the window
covers the output with the frame at its top-left corner (Weston makes the
fullscreen window as large as the output); as a Wayland client it is a
1024 x 768 window where Weston puts it. --desktop centres the frame on black.
Through XWayland, where a click can be sent to the reader's window, the exit
button ends the reader with status 0; a Wayland client here gets no input,
so it is ended by SIGTERM, as the signal ends a program. Afterwards the frame is gone and the
output's mode is the same."""

import os
import signal
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

from harness.reader_session import SKIP
from harness.skin_points import middle
from harness.waiting import poll
from harness.wayland_session import WestonSession

OUTPUT = (1280, 1024)
FRAME = (1024, 768)
EXIT_BUTTON = middle("exit button")
# The frame must match the headless one but for this many pixels (a pointer
# drawn over it); it is found wherever it lies, but only whole.
ALLOWED_PIXELS = 200
FRAME_SECONDS = 20
CENTRED = ((OUTPUT[0] - FRAME[0]) // 2, (OUTPUT[1] - FRAME[1]) // 2)

# How the reader runs, its options, and where its frame must stand (None:
# wherever the compositor put the window).
CASES = [
    ("x11", [], (0, 0)),
    ("x11", ["--desktop"], CENTRED),
    ("x11", ["--window"], None),
    ("wayland", [], None),
    ("wayland", ["--desktop"], CENTRED),
    ("wayland", ["--window"], None),
]


def find_frame(shot, frame):
    """The top-left corner where `frame` shows at 1:1 in `shot` but for at
    most ALLOWED_PIXELS pixels, and the count that differ there; None when
    it is nowhere whole."""
    s = np.asarray(shot)
    f = np.asarray(frame)
    height, width = f.shape[:2]
    if s.shape[0] < height or s.shape[1] < width:
        return None, None
    # One row of the frame first, at every place it could stand; then the
    # whole frame where that row fits.
    probe = height // 2
    for y in range(s.shape[0] - height + 1):
        rows = np.lib.stride_tricks.sliding_window_view(s[y + probe], (width, 3))[:, 0]
        matches = np.count_nonzero(np.all(rows == f[probe], axis=2), axis=1)
        for x in np.nonzero(matches >= width - ALLOWED_PIXELS)[0]:
            differing = int(np.count_nonzero(np.any(s[y:y + height, x:x + width] != f, axis=2)))
            if differing <= ALLOWED_PIXELS:
                return (int(x), y), differing
    return None, None


def wait_for_frame(session, frame, tag):
    seen = []

    def found():
        shot = session.screenshot(tag + ".png")
        seen[:] = [shot, *find_frame(shot, frame)]
        return seen[1] is not None

    def running():
        if session.reader.poll() is not None:
            raise AssertionError("%s: the reader ended (status %d): %s"
                                 % (tag, session.reader.returncode, session.reader.stderr.read().decode()))
    poll(found, FRAME_SECONDS, interval=0.5, watch=running)
    return tuple(seen)


def run_case(session, frame, how, options, expected_place):
    tag = " ".join(["XWayland" if how == "x11" else "Wayland"] + options)
    if how == "x11":
        session.start(*options)
    else:
        session.start_native(*options)
    shot, place, differing = wait_for_frame(session, frame, tag)
    assert shot.size == OUTPUT, "%s: the output is %s" % (tag, shot.size)
    assert place is not None, "%s: the frame is not on screen whole at 1:1 (stretched, cut or missing)" % tag
    if expected_place is not None:
        assert place == expected_place, "%s: the frame stands at %s, not at %s" % (tag, place, expected_place)
    if how == "x11":
        # The X server's own view of its screen: still the output's mode.
        assert session.screen_size() == OUTPUT, "%s: XWayland's screen is %s" % (tag, session.screen_size())
        session.click(place[0] + EXIT_BUTTON[0], place[1] + EXIT_BUTTON[1])
        status = session.wait_exit(seconds=20)
        assert status == 0, "%s: exit status %r" % (tag, status)
        assert session.screen_size() == OUTPUT, "%s: XWayland's screen is %s" % (tag, session.screen_size())
        ended = "the exit button, status 0"
    else:
        session.reader.send_signal(signal.SIGTERM)
        status = session.wait_exit(seconds=20)
        assert status == -signal.SIGTERM, "%s: after SIGTERM, status %r" % (tag, status)
        ended = "SIGTERM"
    after = session.screenshot(tag + " after.png")
    assert after.size == OUTPUT, "%s: afterwards the output is %s" % (tag, after.size)
    assert find_frame(after, frame)[0] is None, "%s: the frame is still on screen" % tag
    print("%-20s frame whole at %s (%d pixels differ), output %dx%d kept; ended by %s"
          % (tag, place, differing, OUTPUT[0], OUTPUT[1], ended), flush=True)


def main():
    program, screenshot_tool, click_tool = sys.argv[1], sys.argv[2], sys.argv[3]
    magazine = os.path.dirname(program)
    if not os.path.isfile(os.path.join(magazine, "quorvel.png")):
        raise SystemExit(SKIP)
    with tempfile.TemporaryDirectory(prefix="quorvel-wayland-") as out:
        expected = os.path.join(out, "expected.png")
        subprocess.run([screenshot_tool, magazine, expected], check=True)
        frame = Image.open(expected).convert("RGB")
        assert frame.size == FRAME, frame.size
        with WestonSession(program, magazine, click_tool, output=OUTPUT) as session:
            for how, options, place in CASES:
                run_case(session, frame, how, options, place)
    print("the reader on Weston, natively and through XWayland, in all three screen modes: frame whole, mode kept")


if __name__ == "__main__":
    main()
