"""The real reader under Xvfb: the window covers the screen from its origin,
the skin shows, hovering lights the exit button, and a click on it ends the
program with status 0."""

import os
import shutil
import signal
import sys
import tempfile

from PIL import Image

from harness.reader_session import ReaderSession, close_enough
from harness.skin_points import middle, rect


def main():
    program, source_dir = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="quorvel-window-")
    try:
        # A magazine of its own: the program and an information page beside it.
        shutil.copy(program, folder)
        page = Image.new("RGB", (640, 900), (0, 0, 0))
        for y in range(900):
            for x in range(0, 640, 8):
                page.putpixel((x, y), (200, 60, 20))
        page.save(os.path.join(folder, "quorvel.png"))
        background = Image.open(os.path.join(source_dir, "skin", "background.jpg")).convert("RGB")
        exit_lit = Image.open(os.path.join(source_dir, "skin", "exit_lit.jpg")).convert("RGB")

        with ReaderSession(os.path.join(folder, os.path.basename(program)), folder) as session:
            session.start()
            assert session.geometry() == (0, 0, 1024, 768), session.geometry()
            session.move(600, 740)
            shot = session.screenshot("start.png")
            # The skin: pixels outside the viewer are the background's, exactly
            # (the same libjpeg decodes both).
            for x, y in [(5, 5), (1000, 30), (100, 600), (900, 720), (40, 290)]:
                assert close_enough(shot.getpixel((x, y)), background.getpixel((x, y))), (x, y)
            # The information page in the viewer: its stripes from (192, 176).
            assert shot.getpixel((192, 176)) == (200, 60, 20)
            assert shot.getpixel((193, 176)) == (0, 0, 0)

            session.move(*middle("exit button"))
            lit = session.screenshot("lit.png")
            left, top, width, height = rect("exit button")
            changed = sum(1 for x in range(left, left + width) for y in range(top, top + height)
                          if lit.getpixel((x, y)) != shot.getpixel((x, y)))
            assert changed > 100, "the exit button did not light (%d pixels changed)" % changed
            assert close_enough(lit.getpixel((left + 10, top + 6)), exit_lit.getpixel((10, 6)))

            session.click(*middle("exit button"))
            status = session.wait_exit()
            assert status == 0, "exit status %r" % status

            # Killed with SIGTERM, the reader leaves fullscreen (putting the
            # display's mode back) and ends as the signal ends a program.
            session.start()
            session.reader.send_signal(signal.SIGTERM)
            status = session.wait_exit()
            assert status == -signal.SIGTERM, "after SIGTERM: status %r" % status

        # A screen that has no 1024 x 768 mode keeps its mode: the skin then
        # covers its top-left corner, pixel for pixel, never stretched.
        with ReaderSession(os.path.join(folder, os.path.basename(program)), folder, "1280x1024x24") as session:
            session.start()
            assert session.geometry() == (0, 0, 1024, 768), session.geometry()
            session.move(1100, 900)
            shot = session.screenshot("large.png")
            for x, y in [(5, 5), (1000, 30), (100, 600), (900, 720)]:
                assert close_enough(shot.getpixel((x, y)), background.getpixel((x, y))), (x, y)
            session.click(*middle("exit button"))
            assert session.wait_exit() == 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("the reader opened, lit its exit button, closed with status 0 and ended on SIGTERM")


if __name__ == "__main__":
    main()
