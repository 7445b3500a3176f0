"""The real reader under Xvfb, busy while a quick hand closes an error box
with a double-click on OK and steps on with Down between the two clicks:
the first click closes the box, Down opens the next picture's box in the
same window, and the second click, sent to the box that is gone, must not
close the new one unseen. The reader is stopped while the input is sent, so
that all of it waits for it as it would for a reader that lags behind.

A category of pictures with unknown extensions gives a box each, of one
size, so each new box has its OK where the old one had it; the texts
differ, which tells the boxes apart on the screen."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from PIL import Image

from hostile_walk_test import Boxes, Walk
from harness.reader_session import SKIP, ReaderSession
from harness.skin_points import middle

ROUNDS = 3
# How long the next box is watched once it shows: the input meant for the
# first box came before it, so it is taken by then.
SETTLE_SECONDS = 0.5


def lay_magazine(folder, program):
    shutil.copy(program, folder)
    Image.new("RGB", (640, 480), (0, 90, 0)).save(os.path.join(folder, "quorvel.png"))
    pictures = os.path.join(folder, "MAG", "HIRES", "steps")
    os.makedirs(pictures)
    Image.new("RGB", (64, 64), (0, 0, 200)).save(os.path.join(pictures, "!good.png"))
    for n in range(1, 2 * ROUNDS + 1):
        with open(os.path.join(pictures, "p%d.x%d" % (n, n)), "wb") as picture:
            picture.write(b"not a picture")


def box_picture(session, box):
    _, (left, top, width, height) = box
    return session.screenshot().crop((left, top, left + width, top + height)).tobytes()


def drawn_picture(session, box):
    """The box's picture once it is drawn: two looks in a row agree."""
    last = None
    for _ in range(20):
        picture = box_picture(session, box)
        if picture == last:
            return picture
        last = picture
        time.sleep(0.1)
    raise AssertionError("the box's picture never settled")


def main():
    program = sys.argv[1]
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        raise SystemExit(SKIP)
    os.environ["LC_ALL"] = "C.UTF-8"
    folder = tempfile.mkdtemp(prefix="quorvel-double-click-")
    try:
        lay_magazine(folder, program)
        reader = os.path.join(folder, os.path.basename(program))
        with ReaderSession(reader, folder) as session:
            session.start()
            walk = Walk(session, folder)
            walk.category("HIRES", "steps")
            walk.open_entries("HIRES", "steps", ["!good.png"])
            session.move(950, 500)
            boxes = Boxes(session, window_manager=False)
            main_window = session.window_id()
            for round_number in range(1, ROUNDS + 1):
                subprocess.run(["xdotool", "key", "Down"], env=session.env, check=True)
                first = boxes.wait(boxes.box, "for the first box of round %d" % round_number)
                _, (left, top, width, height) = first
                first_picture = drawn_picture(session, first)
                session.reader.send_signal(signal.SIGSTOP)
                try:
                    # Keys typed ahead go to whichever window has the keyboard
                    # when they are read; here the main window, once the
                    # first box is gone.
                    subprocess.run(["xdotool", "windowfocus", main_window,
                                    "mousemove", str(left + width // 2), str(top + height - 24),
                                    "click", "1", "key", "Down", "click", "1"], env=session.env, check=True)
                finally:
                    session.reader.send_signal(signal.SIGCONT)

                def next_box():
                    box = boxes.box()
                    return box if box is not None and box_picture(session, box) != first_picture else None

                second = boxes.wait(next_box, "for the next box of round %d, which the click meant for the first "
                                    "may have closed" % round_number)
                assert second[1] == first[1], "round %d: the next box is not of the first one's size" % round_number
                time.sleep(SETTLE_SECONDS)
                assert boxes.box() == second, "round %d: the next box closed unanswered" % round_number
                subprocess.run(["xdotool", "key", "Return"], env=session.env, check=True)
                boxes.wait(lambda: boxes.box() is None, "for the next box of round %d to close" % round_number)
                session.move(950, 500)
            session.click(*middle("exit button"))
            status = session.wait_exit()
            assert status == 0, "exit status %r" % status
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("%d double-clicks on OK with Down between: each next box stayed open until answered" % ROUNDS)


if __name__ == "__main__":
    main()
