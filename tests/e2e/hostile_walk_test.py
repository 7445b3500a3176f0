"""The real reader under Xvfb on the hostile magazine of the scenario tests:
damaged pictures and modules, FIFOs, link loops, odd names, crowds of files
and categories, a 200 MB non-module. A short walk opens entries of each kind
in every section; after each the reader must still answer (it marks the
entry it was asked for, or keeps its window and its last picture), and at
the end it closes with status 0 and the magazine is as it was."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from reader_session import SKIP, ReaderSession  # noqa: E402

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
        """Clicks the category's row of the menu, as the reader orders them."""
        names = sorted(os.listdir(os.path.join(self.folder, "MAG", section)), key=lambda n: n.lower())
        names = [n for n in names if os.path.isdir(os.path.join(self.folder, "MAG", section, n))]
        row = names.index(name)
        assert row < 14, "the category lies below the window's edge"
        self.session.click(200, 192 + 32 * row + 4)
        self.alive("choosing the category " + name)

    def open_lines(self, section, category, expect_mark):
        """Clicks each of the first eight entries; each must leave the reader
        answering, and where the entry opens it must carry the mark."""
        for line in range(8):
            self.session.click(LIST_LEFT + 6, LIST_TOP + line * LINE + LINE // 2)
            self.alive("opening line %d of %s/%s" % (line, section, category))
            if expect_mark:
                shot = self.session.screenshot()
                assert marked_line(shot) == line, "line %d of %s/%s is not marked" % (line, section, category)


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
            # Music entries are marked whether or not they load; among them a
            # FIFO (which must not block), a link loop and the 200 MB file.
            walk.section("MUSIC")
            walk.category("MUSIC", "hostile")
            walk.open_lines("MUSIC", "hostile", expect_mark=True)
            # Pictures that fail leave the reader as it was, with its error.
            walk.section("HIRES")
            for category in ("damaged", "crowd", "names & \udcff\udcfe bytes"):
                walk.category("HIRES", os.fsdecode(os.fsencode(category)))
                walk.open_lines("HIRES", category, expect_mark=False)
            walk.section("ASCII")
            walk.category("ASCII", "c000")
            walk.open_lines("ASCII", "c000", expect_mark=False)
            # The gift box closes it.
            session.click(50, 300)
            status = session.wait_exit()
            assert status == 0, "exit status %r" % status
        os.remove(reader)
        assert snapshot(folder) == [e for e in before if not e[0].endswith(b"/quorvel")], \
            "the magazine changed"
    finally:
        subprocess.run(["chmod", "-R", "u+rwX", folder])
        shutil.rmtree(folder, ignore_errors=True)
    print("walked the hostile magazine: every section, damaged entries of every kind, exit")


if __name__ == "__main__":
    main()
