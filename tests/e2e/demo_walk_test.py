"""A walk through the demo magazine in the real reader under Xvfb: a section,
a category, an entry, a full-screen picture, the next track, the exit."""

import os
import sys

from harness.reader_session import SKIP, ReaderSession
from harness.skin_points import middle

LIST_TEXT = (194, 194, 194)
MARK = (255, 0, 0)


def pixels(shot, box):
    x0, y0, x1, y1 = box
    return [shot.getpixel((x, y)) for y in range(y0, y1) for x in range(x0, x1)]


def differing(a, b, box):
    return sum(1 for p, q in zip(pixels(a, box), pixels(b, box)) if p != q)


def audio_is_heard(path):
    with open(path, "rb") as f:
        data = f.read()
    samples = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]
    return len(samples) > 44100 and max(abs(s) for s in samples) > 1000


def main():
    program = sys.argv[1]
    folder = os.path.dirname(program)
    if not os.path.isfile(os.path.join(folder, "quorvel.png")):
        raise SystemExit(SKIP)
    with ReaderSession(program, folder) as session:
        session.start()
        session.move(950, 500)
        start = session.screenshot("start.png")
        assert any(p != (0, 0, 0) for p in pixels(start, (192, 176, 832, 649))), "no information page"

        # HIRES: its categories appear as a menu in the viewer.
        session.click(*middle("HIRES button"))
        menu = session.screenshot("menu.png")
        assert differing(start, menu, (192, 192, 352, 208)) > 50, "no category menu"
        # The first category: its files appear in the list at the top right.
        session.click(200, 198)
        listed = session.screenshot("list.png")
        assert LIST_TEXT in pixels(listed, (884, 154, 999, 258)), "no entry list"
        # The first entry: the picture shows and its line turns red.
        session.click(890, 160)
        picture = session.screenshot("picture.png")
        assert MARK in pixels(picture, (884, 154, 999, 167)), "the opened entry is not marked"
        assert differing(listed, picture, (192, 184, 832, 657)) > 10000, "no picture in the viewer"
        # Full screen, and back.
        session.click(500, 400)
        full = session.screenshot("full.png")
        assert differing(picture, full, (0, 0, 180, 768)) > 10000, "no full-screen view"
        session.click(500, 400)
        back = session.screenshot("back.png")
        assert differing(picture, back, (0, 0, 1024, 768)) < 200, "the full-screen view did not close"

        # The next track: the title changes.
        session.move(*middle("next button"))
        session.click(*middle("next button"))
        session.move(950, 500)
        after = session.screenshot("next.png")
        assert differing(back, after, (300, 680, 700, 697)) > 20, "the title did not change"

        session.click(*middle("exit button"))
        status = session.wait_exit()
        assert status == 0, "exit status %r" % status
        assert audio_is_heard(session.audio_file), "the jukebox was silent"
    print("walked the demo magazine: section, category, entry, full screen, next track, exit")


if __name__ == "__main__":
    main()
