"""The real reader on screens that switch and screens that should not. The
default mode on a 1280 x 1024 screen that offers 1024 x 768: the display
switches, and both thumbs follow absolute pointer moves (as a tablet, a
virtual machine or a remote desktop sends them). --desktop on a
2048 x 1536 screen that offers 1024 x 768 too: the mode stays, the window
covers the screen and shows the frame at twice its size, sharp, and the
pointer lands where the enlarged picture shows things: hover, clicks, the
page thumb (which reads the pointer's screen position), the full-screen
picture and the exit. --window under a window manager: the mode stays, the
frame shows at 1:1 in a decorated window wherever the window manager put it,
the same walk works there, and the window manager's close ends the reader.
Both end with status 0."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

from harness.reader_session import ReaderSession, close_enough
from harness.skin_points import middle

STRIPE = (200, 60, 20)
PICTURE = (0, 200, 0)
BLACK = (0, 0, 0)
PAGE_WIDTH, PAGE_HEIGHT = 640, 900


def page_pixel(x, y):
    # Every eighth column a stripe; elsewhere the row number, so that a
    # scrolled page tells how far it scrolled.
    return STRIPE if x % 8 == 0 else (0, y % 256, 60 * (y // 256))


def lay_magazine(folder, program):
    shutil.copy(program, folder)
    page = Image.new("RGB", (PAGE_WIDTH, PAGE_HEIGHT))
    page.putdata([page_pixel(x, y) for y in range(PAGE_HEIGHT) for x in range(PAGE_WIDTH)])
    page.save(os.path.join(folder, "quorvel.png"))
    os.makedirs(os.path.join(folder, "MAG", "HIRES", "Pictures"))
    Image.new("RGB", (100, 100), PICTURE).save(os.path.join(folder, "MAG", "HIRES", "Pictures", "green.png"))
    # More entries than the list shows, for its thumb.
    os.makedirs(os.path.join(folder, "MAG", "HIRES", "Ranks"))
    for n in range(20):
        with open(os.path.join(folder, "MAG", "HIRES", "Ranks", "%02d.png" % n), "w") as entry:
            entry.write("x")


def drag(session, at, x, rows):
    """Presses at frame row rows[0] and lets go at the last, moving by
    absolute steps in between."""
    subprocess.run(["xdotool", "mousemove", *map(str, at.screen(x, rows[0])), "mousedown", "1"], env=session.env,
                   check=True)
    time.sleep(0.3)
    for y in rows[1:]:
        subprocess.run(["xdotool", "mousemove", *map(str, at.screen(x, y))], env=session.env, check=True)
        time.sleep(0.3)
    subprocess.run(["xdotool", "mouseup", "1"], env=session.env, check=True)
    time.sleep(0.5)


class Placement:
    """Where frame pixel (x, y) shows on the screen: a block of scale x scale
    pixels from the frame's corner at (left, top)."""

    def __init__(self, left, top, scale):
        self.left, self.top, self.scale = left, top, scale

    def screen(self, x, y):
        # The block's middle, so that a pointer there is over that frame pixel.
        return self.left + x * self.scale + self.scale // 2, self.top + y * self.scale + self.scale // 2

    def block(self, shot, x, y):
        """The screen pixels that show frame pixel (x, y)."""
        return {shot.getpixel((self.left + x * self.scale + i, self.top + y * self.scale + j))
                for i in range(self.scale) for j in range(self.scale)}


def walk(session, at, background, exit_lit):
    session.move(*at.screen(600, 740))
    shot = session.screenshot("start.png")
    # The skin, each frame pixel a whole block of its colour.
    for x, y in [(5, 5), (1000, 30), (100, 600), (900, 720), (40, 290)]:
        block = at.block(shot, x, y)
        assert len(block) == 1 and close_enough(block.pop(), background.getpixel((x, y))), (x, y)
    # The information page's stripes stay sharp: no blend between columns.
    assert at.block(shot, 192, 200) == {STRIPE}, at.block(shot, 192, 200)
    assert at.block(shot, 193, 200) == {page_pixel(1, 24)}, at.block(shot, 193, 200)

    # Hover lights the exit button where the screen shows it.
    session.move(*at.screen(*middle("exit button")))
    lit = session.screenshot("lit.png")
    assert close_enough(lit.getpixel(at.screen(40, 290)), exit_lit.getpixel((10, 6))), "the exit did not light"

    # The page thumb follows the pointer: pressed two rows below its top
    # (178), let go with the pointer at row 302, its top stands at 300 and
    # the page shows its row 120 at the viewer's top (row 176).
    drag(session, at, 867, (180, 220, 260, 302))
    dragged = session.screenshot("dragged.png")
    assert at.block(dragged, 193, 176) == {page_pixel(1, 120)}, at.block(dragged, 193, 176)

    # HIRES, its category, its picture: shown centred in the viewer.
    session.click(*at.screen(*middle("HIRES button")))
    session.click(*at.screen(200, 198))
    session.click(*at.screen(890, 160))
    shown = session.screenshot("picture.png")
    assert at.block(shown, 512, 420) == {PICTURE}, at.block(shown, 512, 420)
    # A click on it: full screen, the picture centred on black; another: back.
    session.click(*at.screen(512, 420))
    full = session.screenshot("full.png")
    assert at.block(full, 512, 384) == {PICTURE} and at.block(full, 100, 100) == {BLACK}, "no full-screen view"
    session.click(*at.screen(512, 384))
    back = session.screenshot("back.png")
    assert at.block(back, 512, 420) == {PICTURE} and at.block(back, 100, 100) != {BLACK}, "still full screen"

    # The second category's twenty entries; the list thumb pressed at its
    # top (166) and let go 84 rows lower, at the bottom of its track: the
    # list shows its last eight entries, so its first line is another.
    session.click(*at.screen(200, 230))
    listed = session.screenshot("listed.png")
    drag(session, at, 1005, (168, 190, 220, 252))
    scrolled = session.screenshot("scrolled.png")
    changed = sum(1 for x in range(884, 1000) for y in range(154, 167)
                  if at.block(listed, x, y) != at.block(scrolled, x, y))
    assert changed > 20, "the list thumb did not move the list (%d pixels changed)" % changed
    assert at.block(scrolled, 1005, 252) != at.block(listed, 1005, 252), "the list thumb is not at its bottom"


def main():
    program, source_dir = sys.argv[1], sys.argv[2]
    background = Image.open(os.path.join(source_dir, "skin", "background.jpg")).convert("RGB")
    exit_lit = Image.open(os.path.join(source_dir, "skin", "exit_lit.jpg")).convert("RGB")
    folder = tempfile.mkdtemp(prefix="quorvel-screens-")
    try:
        lay_magazine(folder, program)
        reader = os.path.join(folder, os.path.basename(program))

        with ReaderSession(reader, folder, screen="1280x1024x24", skin_mode=True) as session:
            session.start()
            assert session.screen_size() == (1024, 768), "the display did not switch"
            walk(session, Placement(0, 0, 1), background, exit_lit)
            session.click(*middle("exit button"))
            status = session.wait_exit()
            assert status == 0, "default mode: exit status %r" % status
            assert session.screen_size() == (1280, 1024), "the display mode was not put back"

        with ReaderSession(reader, folder, screen="2048x1536x24", skin_mode=True) as session:
            session.start("--desktop")
            assert session.screen_size() == (2048, 1536), "the display was switched"
            assert session.geometry() == (0, 0, 2048, 1536), session.geometry()
            walk(session, Placement(0, 0, 2), background, exit_lit)
            session.click(*Placement(0, 0, 2).screen(*middle("exit button")))
            status = session.wait_exit()
            assert status == 0, "--desktop: exit status %r" % status
            assert session.screen_size() == (2048, 1536), "the display mode changed at the exit"

        with ReaderSession(reader, folder, screen="1280x1024x24", skin_mode=True, window_manager=True) as session:
            session.start("--window")
            assert session.screen_size() == (1280, 1024), "the display was switched"
            left, top, width, height = session.geometry()
            assert (width, height) == (1024, 768), session.geometry()
            extents = session._x(["xprop", "-id", session.window_id(), "_NET_FRAME_EXTENTS"])
            title_bar = int(extents.split("=")[1].split(",")[2])
            assert title_bar > 0 and top >= title_bar, "no title bar: %s at %s" % (extents.strip(), (left, top))
            walk(session, Placement(left, top, 1), background, exit_lit)
            subprocess.run(["wmctrl", "-c", "Quorvel"], env=session.env, check=True)
            status = session.wait_exit()
            assert status == 0, "--window: exit status %r" % status
            assert session.screen_size() == (1280, 1024), "the display mode changed at the close"
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("default: switched, thumbs follow absolute moves; --desktop: twice the size on 2048 x 1536, mode kept; --window: decorated, mode kept; both ended with 0")


if __name__ == "__main__":
    main()
