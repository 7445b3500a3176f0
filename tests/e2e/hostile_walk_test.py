"""The real reader under Xvfb on the hostile magazine of the scenario tests:
damaged pictures and modules, FIFOs, link loops, odd names, crowds of files
and categories, a 200 MB non-module. A short walk opens, in every section,
entries that must not stop it (every music entry among the first eight, odd
names, a crowded category); after each the reader must still answer by
marking the entry. Then it steps with the arrow keys through a category of
damaged pictures, down, up and down again: each gives an error box, closed
at once by Return or by its OK button, more than fifty in quick succession,
without a window manager and with one. Every box goes away, the reader
lives, at the end it closes with status 0 and the magazine is as it was."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from harness.reader_session import SKIP, ReaderSession
from harness.skin_points import middle
from harness.waiting import wait_until

MARK = (255, 0, 0)
LIST_LEFT, LIST_TOP, LINE = 884, 154, 13
SECTIONS = {"ASCII": 200, "MUSIC": 300, "HIRES": 380}


def snapshot(folder):
    """Every entry with its kind, size, mode and times; links not followed."""
    lines = []
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            st = os.lstat(path)
            lines.append((os.fsencode(path), st.st_mode, st.st_size, st.st_mtime_ns, st.st_ctime_ns))
    return sorted(lines)


def marked_line(shot):
    """The line of the entry list that shows the red mark, or None."""
    for line in range(8):
        top = LIST_TOP + line * LINE
        for y in range(top, top + LINE):
            for x in range(LIST_LEFT, LIST_LEFT + 110):
                if shot.getpixel((x, y)) == MARK:
                    return line
    return None


class Walk:
    def __init__(self, session, folder):
        self.session = session
        self.folder = folder

    def alive(self, what):
        assert self.session.reader.poll() is None, "the reader ended after " + what
        assert self.session.window_id() is not None, "the window is gone after " + what

    def section(self, name):
        self.session.click(SECTIONS[name], 133)
        self.alive("choosing " + name)

    def category(self, section, name):
        """Shows the section's menu (an opened entry hides it) and clicks the
        category's row, as the reader orders them."""
        self.section(section)
        names = sorted(os.listdir(os.path.join(self.folder, "MAG", section)), key=lambda n: n.lower())
        names = [n for n in names if os.path.isdir(os.path.join(self.folder, "MAG", section, n))]
        row = names.index(name)
        assert row < 14, "the category lies below the window's edge"
        self.session.click(200, 192 + 32 * row + 4)
        self.alive("choosing the category " + name)

    def open_entries(self, section, category, names):
        """Clicks each named entry among the first eight of the list; each must
        open and carry the mark, the reader answering after it."""
        folder = os.path.join(self.folder, "MAG", section, category)
        listed = sorted((n for n in os.listdir(folder) if not os.path.isdir(os.path.join(folder, n))),
                        key=lambda n: n.lower())
        for name in names:
            line = listed.index(name)
            assert line < 8, name + " is not on the list's first page"
            self.session.click(LIST_LEFT + 6, LIST_TOP + line * LINE + LINE // 2)
            self.alive("opening " + name)
            assert marked_line(self.session.screenshot()) == line, name + " is not marked"


class Boxes:
    """Steps through a category of damaged pictures with the arrow keys and
    closes each error box as it comes, in turn by Return, by a click on its
    OK button and, under a window manager, by the window manager's close."""

    def __init__(self, session, window_manager):
        self.session = session
        self.closers = ["Return", "OK"] + (["close"] if window_manager else [])
        self.closed = 0

    def box(self):
        boxes = [(wid, g) for wid, g in self.session.windows().items() if g[2:] != (1024, 768)]
        return boxes[0] if boxes else None

    def wait(self, condition, what, seconds=10):
        def running():
            assert self.session.reader.poll() is None, "the reader ended (status %r) waiting for %s:\n%s" % (
                self.session.reader.returncode, what, self.session.reader.stderr.read().decode(errors="replace"))
        return wait_until(condition, what, seconds, interval=0.02, watch=running)

    def step(self, key, boxed=True):
        env = self.session.env
        subprocess.run(["xdotool", "key", key], env=env, check=True)
        if not boxed:
            time.sleep(0.3)
            assert self.box() is None, "a box where none belongs"
            return
        wid, (left, top, width, height) = self.wait(self.box, "box %d" % (self.closed + 1))
        closer = self.closers[self.closed % len(self.closers)]
        if closer == "Return":
            subprocess.run(["xdotool", "key", "Return"], env=env, check=True)
        elif closer == "OK":
            # Where it stands once a window manager has placed it.
            time.sleep(0.2)
            wid, (left, top, width, height) = self.wait(self.box, "box %d" % (self.closed + 1))
            # The OK button lies centred, 12 pixels above the box's bottom;
            # the click comes a tenth of a second after the pointer, as a
            # hand's would.
            subprocess.run(["xdotool", "mousemove", str(left + width // 2), str(top + height - 24), "sleep", "0.1",
                            "click", "1", "mousemove", "950", "500"], env=env, check=True)
        else:
            subprocess.run(["wmctrl", "-i", "-c", hex(wid)], env=env, check=True)
        self.wait(lambda: self.box() is None, "box %d to go (closed by %s)" % (self.closed + 1, closer))
        self.closed += 1


def step_through_damaged(session, walk, folder, window_manager=False):
    walk.category("HIRES", "damaged")
    damaged = sorted(os.listdir(os.path.join(folder, "MAG", "HIRES", "damaged")), key=lambda n: n.lower())
    damaged = [n for n in damaged if not os.path.isdir(os.path.join(folder, "MAG", "HIRES", "damaged", n))]
    assert damaged[0] == "!good.png"
    # A JPEG or metafile cut short shows what arrived; root reads the
    # unreadable file all the same. Every other picture here gives a box.
    shown = {"!good.png", "truncated.jpg", "truncated.wmf", "truncated.emf"}
    if os.geteuid() == 0:
        shown.add("unreadable.png")
    walk.open_entries("HIRES", "damaged", ["!good.png"])
    # Keys go to the window under the pointer when no window has the focus.
    session.move(950, 500)
    boxes = Boxes(session, window_manager)
    for name in damaged[1:]:
        boxes.step("Down", boxed=name not in shown)
    for name in reversed(damaged[:-1]):
        boxes.step("Up", boxed=name not in shown)
    for name in damaged[1:]:
        boxes.step("Down", boxed=name not in shown)
    time.sleep(0.5)
    walk.alive("%d error boxes" % boxes.closed)
    assert boxes.box() is None, "a box is left open"
    assert boxes.closed >= 50, "only %d boxes" % boxes.closed
    return boxes.closed


def main():
    program, maker = sys.argv[1], sys.argv[2]
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        raise SystemExit(SKIP)
    # Names are ordered in the user's locale; a fixed one fixes the menu's rows.
    os.environ["LC_ALL"] = "C.UTF-8"
    folder = tempfile.mkdtemp(prefix="quorvel-hostile-")
    try:
        subprocess.run([maker, folder], check=True)
        # The program folder is the executable's own, so the reader goes beside the magazine.
        reader = os.path.join(folder, "quorvel")
        shutil.copy2(program, reader)
        before = snapshot(folder)
        with ReaderSession(reader, folder) as session:
            session.start()
            walk = Walk(session, folder)
            # Music entries open in silence whether or not they load, and are
            # marked: among them a FIFO (which must neither block nor be read),
            # a link loop, an unreadable file and the 200 MB non-module.
            walk.category("MUSIC", "hostile")
            music = os.path.join(folder, "MAG", "MUSIC", "hostile")
            walk.open_entries("MUSIC", "hostile", sorted(os.listdir(music), key=lambda n: n.lower())[:8])
            # Pictures that open: odd names, the crowded category. (Those that
            # fail give an error box, which the scenario tests check; the walk
            # leaves the real program's boxes alone.)
            # HIRES has a category of 255 letters: its menu line runs under
            # the entry list from row 192 on and takes the clicks there, so
            # only the list's first three lines can be reached.
            names = "names & " + os.fsdecode(b"\xff\xfe") + " bytes"
            walk.category("HIRES", names)
            walk.open_entries("HIRES", names, ["!good.png", os.fsdecode(b"latin1 \xfc\xe9\xff.png")])
            walk.category("HIRES", "crowd")
            walk.open_entries("HIRES", "crowd", ["0000.png", "0001.png", "0002.png"])
            walk.category("ASCII", "c000")
            walk.open_entries("ASCII", "c000", ["page.png"])
            boxes = step_through_damaged(session, walk, folder)
            # The gift box closes it.
            session.click(*middle("exit button"))
            status = session.wait_exit(seconds=30)
            if status is None:
                windows = subprocess.run(["xwininfo", "-root", "-tree"], env=session.env, capture_output=True,
                                         text=True).stdout
                session.reader.kill()
                raise AssertionError("the reader did not close; windows:\n%s\nits errors:\n%s"
                                     % (windows, session.reader.stderr.read().decode(errors="replace")))
            assert status == 0, "exit status %r" % status
        # The same boxes under a window manager, as on a desktop.
        with ReaderSession(reader, folder, window_manager=True) as session:
            session.start()
            walk = Walk(session, folder)
            boxes += step_through_damaged(session, walk, folder, window_manager=True)
            session.click(*middle("exit button"))
            status = session.wait_exit(seconds=30)
            assert status == 0, "exit status %r under a window manager" % status
        os.remove(reader)
        assert snapshot(folder) == [e for e in before if not e[0].endswith(b"/quorvel")], \
            "the magazine changed"
    finally:
        subprocess.run(["chmod", "-R", "u+rwX", folder])
        shutil.rmtree(folder, ignore_errors=True)
    print("walked the hostile magazine: every kind of music entry, odd names, a crowded category, a page, "
          "%d error boxes closed as they came, with and without a window manager, exit" % boxes)


if __name__ == "__main__":
    main()
