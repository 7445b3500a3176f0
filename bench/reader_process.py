"""The real reader under Xvfb, measured from outside: its share of one core
over 10 s of idling on the information page, with the music playing and with
it stopped, and its peak resident memory with the demo magazine and with a
page of 640 x 30,000 pixels. Prints one JSON object of the figures.

    reader_process.py <quorvel executable beside the demo magazine>
"""

import json
import os
import shutil
import sys
import tempfile
import time

from harness.reader_session import ReaderSession
from harness.skin_points import middle
from sound_server_process import shares

IDLE_SECONDS = 10
STOP_BUTTON = middle("stop button")
RESTING_POINTER = (500, 400)  # over the page, away from every lit button
TALL_PAGE = (640, 30000)
SKIN_PIXELS = 1024 * 768  # the background; the lit buttons add little
FRAME_PIXELS = 1024 * 768


def peak_resident_bytes(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    raise AssertionError("no VmHWM for process %d" % pid)


def library_resident_bytes(pid):
    # What the shared libraries (the GL driver among them) hold resident: the
    # same for any magazine, and not the reader's own to spend.
    total, library = 0, False
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            parts = line.split()
            if not parts[0].endswith(":") or not parts[0][:1].isupper():
                library = len(parts) > 5 and ".so" in os.path.basename(parts[5])
            elif parts[0] == "Rss:" and library:
                total += int(parts[1]) * 1024
    return total


def idle_share(session):
    # From the scheduler's nanosecond counts: the process's clock ticks come
    # in steps of 0.1 % of a core over 10 s, as coarse as the target.
    return shares({"reader": session.reader.pid}, IDLE_SECONDS)["reader"]["share"]


def demo_figures(program):
    with ReaderSession(program, os.path.dirname(os.path.abspath(program))) as session:
        session.start()
        session.move(*RESTING_POINTER)
        time.sleep(1.0)
        playing = idle_share(session)
        session.click(*STOP_BUTTON)
        session.move(*RESTING_POINTER)
        # Past the second after which the output lets its device go.
        time.sleep(2.5)
        stopped = idle_share(session)
        return playing, stopped, peak_resident_bytes(session.reader.pid), library_resident_bytes(session.reader.pid)


def tall_page_figures(program):
    from PIL import Image
    import numpy

    folder = tempfile.mkdtemp(prefix="quorvel-bench-")
    try:
        copy = os.path.join(folder, os.path.basename(program))
        shutil.copy(program, copy)
        width, height = TALL_PAGE
        rows = numpy.arange(height, dtype=numpy.uint32)[:, None]
        columns = numpy.arange(width, dtype=numpy.uint32)[None, :]
        pixels = numpy.stack([columns % 256 + 0 * rows, rows % 256 + 0 * columns, (columns + rows) // 7 % 256], -1)
        Image.fromarray(pixels.astype(numpy.uint8), "RGB").save(os.path.join(folder, "quorvel.png"))
        with ReaderSession(copy, folder) as session:
            session.start()
            return peak_resident_bytes(session.reader.pid), library_resident_bytes(session.reader.pid)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program = sys.argv[1]
    playing, stopped, demo_peak, demo_libraries = demo_figures(program)
    tall_peak, tall_libraries = tall_page_figures(program)
    width, height = TALL_PAGE
    print(json.dumps({
        "idle_music_playing_share": playing,
        "idle_music_stopped_share": stopped,
        "peak_bytes_demo": demo_peak,
        "library_bytes_demo": demo_libraries,
        "peak_bytes_tall_page": tall_peak,
        "library_bytes_tall_page": tall_libraries,
        "tall_page_own_bytes": (width * height + FRAME_PIXELS + SKIN_PIXELS) * 4,
    }))


if __name__ == "__main__":
    main()
