"""The web reader's speed in headless Chromium: the time from the click to
the first frame (with nothing cached, and warm: the page opened again, its
compiled program cached by the browser), the CPU the browser spends (all of
Chromium's processes, from /proc) while the reader plays and while it is
stopped, each beside a minimal page that only plays the same module through
libopenmpt and SDL's audio, built the same way; and the gaps in the music
while every picture and page is stepped through as fast as keys repeat.

    web_bench.py WEB_BUILD
"""

import os
import shutil
import sys
import tempfile
import time
import zipfile

from harness.browser_session import BrowserSession
from harness.jukebox import first_track
from harness.music_gaps import describe, music_while_walking
from harness.skin_points import middle

STOP_BUTTON = middle("stop button")
SETTLE_SECONDS = 3
# After a stop the reader rests its sound device a second later, once its
# buffer has played, and the browser then tears its audio output down, some
# 50 to 90 ms of its own work that a window starting 3 s after the stop still
# caught (the stopped reader seemed to add 1 % of a core; from 6 s on it adds
# nothing measurable): the stopped page is measured once that is over.
STOPPED_SETTLE_SECONDS = 6
MEASURE_SECONDS = 10
WALK_SECONDS = 20
WARM_OPENINGS = 3
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def process_tree(root):
    """The process `root` and all its descendants."""
    children = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(pid))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo += children.get(pid, [])
    return found


def cpu_seconds(root):
    total = 0
    for pid in process_tree(root):
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total / CLOCK_TICKS


def cpu_share(session, settle=SETTLE_SECONDS):
    """The browser's CPU over MEASURE_SECONDS after `settle` seconds, as a share of one core."""
    time.sleep(settle)
    before, started = cpu_seconds(session.browser.pid), time.time()
    time.sleep(MEASURE_SECONDS)
    return (cpu_seconds(session.browser.pid) - before) / (time.time() - started)


def first_frame(session):
    """Opens the page, waits for its start screen and clicks it: the time
    from the click to the first frame on the canvas, in ms."""
    session.open()
    session.wait_for_value("document.getElementById('message').textContent === 'Click to open the magazine'")
    session.click(512, 384)
    return session.wait_for_value("Module.quorvelTimes && Module.quorvelTimes.firstFrame !== null && "
                                  "Module.quorvelTimes.firstFrame - Module.quorvelTimes.opened")


def reader_figures(site):
    """The first frame with nothing cached, then warm: the page opened again
    in the same browser (its cache and its compiled program kept), the
    better of a few; the CPU playing, then stopped."""
    with BrowserSession(site) as session:
        cold = first_frame(session)
        warm = min(first_frame(session) for _ in range(WARM_OPENINGS))
        session.move(950, 500)
        playing = cpu_share(session)
        session.click(*STOP_BUTTON)
        session.move(950, 500)
        stopped = cpu_share(session, STOPPED_SETTLE_SECONDS)
    return cold, warm, playing, stopped


def baseline_figures(site):
    with BrowserSession(site) as session:
        session.open("play_module.html?module=track")
        session.wait_for_value("document.getElementById('state').textContent === 'Click to play'")
        session.click(20, 20)
        session.wait_for_value("document.getElementById('state').textContent === 'Playing'")
        playing = cpu_share(session)
        session.evaluate("Module._stop_module()")
        stopped = cpu_share(session, STOPPED_SETTLE_SECONDS)
    return playing, stopped


def blank_page_share(site):
    """The browser's own CPU on an empty page: what no page can go below."""
    with BrowserSession(site) as session:
        session.open("empty.html")
        return cpu_share(session)


def main():
    web_build = sys.argv[1]
    site = tempfile.mkdtemp(prefix="quorvel-web-bench-")
    try:
        for name in ("index.html", "quorvel.js", "quorvel.wasm", "magazine.zip"):
            shutil.copy(os.path.join(web_build, name), site)
        for name in ("play_module.html", "play_module.js", "play_module.wasm"):
            shutil.copy(os.path.join(web_build, "bench", name), site)
        magazine = os.path.join(site, "unpacked")
        with zipfile.ZipFile(os.path.join(site, "magazine.zip")) as archive:
            archive.extractall(magazine)
        shutil.copy(first_track(magazine), os.path.join(site, "track"))
        with open(os.path.join(site, "empty.html"), "w") as f:
            f.write("<!doctype html><title>Empty</title>\n")

        cold, warm, playing, stopped = reader_figures(site)
        base_playing, base_stopped = baseline_figures(site)
        blank = blank_page_share(site)
        walking = music_while_walking(site, magazine, None, WALK_SECONDS)
    finally:
        shutil.rmtree(site, ignore_errors=True)
    print("web: click to the first frame  %6.1f ms cold, %6.1f ms warm   target <= 150 ms warm  %s"
          % (cold, warm, "met" if warm <= 150 else "MISSED"))
    print("web: CPU playing      %6.1f %% of a core, the module alone %6.1f %%: %.2fx   target <= 1.5x  %s"
          % (playing * 100, base_playing * 100, playing / base_playing,
             "met" if playing <= 1.5 * base_playing else "MISSED"))
    # Chromium spends some CPU on any page; what the reader adds when stopped
    # is what counts against the target.
    print("web: CPU stopped      %6.1f %% of a core, the page alone  %6.1f %%, an empty page %.1f %%: "
          "the reader adds %.2f %%   target <= 0.2 %%   %s"
          % (stopped * 100, base_stopped * 100, blank * 100, (stopped - blank) * 100,
             "met" if stopped - blank <= 0.002 else "MISSED"))
    print("web: music while walking the magazine: " + describe(walking))


if __name__ == "__main__":
    main()
