"""The real reader on a desktop with a window manager: an error box opens
above the switched full-screen reader and closes with its OK button, a side
button of the mouse does nothing, and the window manager's close request
ends the reader with status 0 and the display mode put back."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from harness.reader_session import ReaderSession
from harness.skin_points import middle

BOX_FACE = (240, 240, 240)


def stacking(session):
    out = session._x(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"])
    return [int(w.strip(), 16) for w in out.split("#", 1)[1].split(",")]


def main():
    program, demo = sys.argv[1], os.path.dirname(sys.argv[1])
    folder = tempfile.mkdtemp(prefix="quorvel-wm-")
    try:
        # A magazine whose only picture is a text file: opening it is an error.
        shutil.copy(program, folder)
        shutil.copy(os.path.join(demo, "quorvel.png"), folder)
        os.makedirs(os.path.join(folder, "MAG", "HIRES", "Notes"))
        with open(os.path.join(folder, "MAG", "HIRES", "Notes", "note.txt"), "w") as f:
            f.write("not a picture\n")

        with ReaderSession(os.path.join(folder, "quorvel"), folder, screen="1280x1024x24", skin_mode=True,
                           window_manager=True) as session:
            session.start()
            assert session.screen_size() == (1024, 768), "the display was not switched"
            main_window = next(iter(session.windows()))

            session.click(*middle("HIRES button"))
            session.click(200, 198)  # its category
            session.click(890, 160)  # the text file
            session.wait_for(lambda: len(session.windows()) == 2, "the error box")
            box = next(w for w in session.windows() if w != main_window)

            # The window manager may still move the box after it appears, and
            # a busy machine may draw it late: wait until it stands drawn.
            def box_drawn():
                left, top, width, height = session.windows()[box]
                return session.screenshot("box.png").getpixel((left + 4, top + height // 2)) == BOX_FACE
            session.wait_for(box_drawn, "the box drawn in its place")
            left, top, width, height = session.windows()[box]
            # Centred on the screen (the window manager's title bar pushes it
            # down a little), above the reader, and transient for it.
            assert abs(left + width // 2 - 512) <= 2 and 0 <= top + height // 2 - 384 <= 30, (left, top, width, height)
            order = stacking(session)
            assert order.index(box) > order.index(main_window), order
            transient = session._x(["xprop", "-id", str(box), "WM_TRANSIENT_FOR"])
            assert int(transient.split("#")[1].strip(), 16) == main_window, transient

            # Its OK button lies centred at the bottom.
            session.click(left + width // 2, top + height - 12 - 11)
            session.wait_for(lambda: len(session.windows()) == 1, "the box to close")

            # The side buttons of a five-button mouse, over the exit: nothing.
            session.move(*middle("exit button"))
            for button in ("8", "9"):
                subprocess.run(["xdotool", "click", button], env=session.env, check=True)
            time.sleep(1.0)
            assert session.reader.poll() is None, "a side button ended the reader"

            # The window manager's close request ends it as the exit does.
            subprocess.run(["wmctrl", "-i", "-c", hex(main_window)], env=session.env, check=True)
            status = session.wait_exit()
            assert status == 0, "exit status %r" % status
            assert session.screen_size() == (1280, 1024), "the display mode was not restored"
        print("error box above the reader, side buttons ignored, close request ended it with status 0")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
