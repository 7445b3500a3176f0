"""The real reader under Xvfb on a zip archive of the demo magazine, named on
its command line, from a folder that holds no magazine: it shows what it shows
from the folder, screen for screen, and leaves the archive as it was."""

import hashlib
import os
import shutil
import sys
import tempfile
import zipfile

from harness.reader_session import SKIP, ReaderSession
from harness.skin_points import middle

# A section, its first category, its first entry: HIRES, a picture.
STEPS = [middle("HIRES button"), (200, 198), (890, 160)]


def zip_of(folder, path):
    """The magazine in one top folder, as an archiving tool packs a folder."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name in ["quorvel.png"]:
            archive.write(os.path.join(folder, name), "Issue 1/" + name)
        for root, _, files in os.walk(os.path.join(folder, "MAG")):
            for name in sorted(files):
                full = os.path.join(root, name)
                archive.write(full, "Issue 1/" + os.path.relpath(full, folder))


def walk(program, folder, *arguments):
    """The screens after start-up and after each step."""
    shots = []
    with ReaderSession(program, folder) as session:
        session.start(*arguments)
        session.move(950, 500)
        shots.append(session.screenshot("start.png"))
        for x, y in STEPS:
            session.click(x, y)
            session.move(950, 500)
            shots.append(session.screenshot("step.png"))
        session.click(*middle("exit button"))
        status = session.wait_exit()
        assert status == 0, "exit status %r" % status
    return shots


def differing(a, b):
    return sum(1 for p, q in zip(a.getdata(), b.getdata()) if p != q)


def main():
    program = sys.argv[1]
    magazine = os.path.dirname(program)
    if not os.path.isfile(os.path.join(magazine, "quorvel.png")):
        raise SystemExit(SKIP)
    work = tempfile.mkdtemp(prefix="quorvel-zip-")
    try:
        archive = os.path.join(work, "demo.zip")
        zip_of(magazine, archive)
        # The reader alone, with nothing beside it: all it shows comes from the archive.
        alone = os.path.join(work, "reader")
        os.mkdir(alone)
        shutil.copy2(program, alone)
        before = (hashlib.sha256(open(archive, "rb").read()).hexdigest(), os.stat(archive).st_mtime_ns)
        expected = walk(program, magazine)
        shown = walk(os.path.join(alone, os.path.basename(program)), alone, archive)
        for step, (a, b) in enumerate(zip(expected, shown)):
            # The jukebox's title may scroll on between two screenshots; the rest is still.
            assert differing(a.crop((0, 0, 1024, 680)), b.crop((0, 0, 1024, 680))) == 0, \
                "screen %d differs from the folder's" % step
        after = (hashlib.sha256(open(archive, "rb").read()).hexdigest(), os.stat(archive).st_mtime_ns)
        assert after == before, "the archive changed"
        assert sorted(os.listdir(work)) == ["demo.zip", "reader"], os.listdir(work)
        assert os.listdir(alone) == [os.path.basename(program)], os.listdir(alone)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("walked the demo magazine from a zip archive, screen for screen as from its folder")


if __name__ == "__main__":
    main()
