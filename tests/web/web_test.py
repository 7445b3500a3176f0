"""The web reader in headless Chromium and Firefox, served by a plain static server on
127.0.0.1, as a reader meets it: the start screen, one click, the demo
magazine from magazine.zip. Its frames must be those of the Linux build's
headless backend for the same input (clicks, keys, the wheel), its music
what libopenmpt renders of the first track, a play after a stop must wake
the page's rested audio, and the exit button must end it
with the page saying so and offering to open it again, which must work.
Pages whose magazine is missing, damaged or from another site must say so
clearly instead of hanging. The browser's media session names the track and
its buttons (and the page's media keys) press the jukebox's (in Chromium).
Stepping through every picture and page as fast as keys repeat, or the
page held busy half a second, leaves no gap in the music (music_gaps.py, in
Chromium).

    web_test.py WEB_BUILD LINUX_BUILD
"""

import os
import shutil
import subprocess
import sys
import time
import zipfile

import numpy as np
from PIL import Image

from harness.browser_session import BrowserSession, web_test_folder
from harness.firefox_session import FirefoxSession
from harness.jukebox import first_category_tracks, title_of
from harness.music_gaps import describe, gap_failures, music_through_stalls, music_while_walking
from harness.shipped_reader import FRAME_SECONDS, SCRIPTS, check_music, compare_frames
from harness.skin_points import middle
from harness.sound_matching import RATE
from harness.waiting import poll

EXIT_BUTTON = middle("exit button")
STOP_BUTTON = middle("stop button")
PLAY_BUTTON = middle("play button")
# check_music compares the first 3 s; a little more is recorded.
MUSIC_SECONDS = 3.5
START = "Click to open the magazine"
VIEW_MIDDLE = (512, 384)
ENDED = "The reader has ended."
# After the page is open (SCRIPTS), the page keys and the wheel scroll it as
# on the desktop, and Down steps to the next picture in the viewer; each
# script goes on from the one before, and each changes the frame. (Up and
# Down on a page scroll while held, on a timer: the time a key is held is
# the browser's, so they are left to the desktop's tests.)
INPUT_SCRIPTS = {
    "page down": ["key:34"],
    "wheel down": ["wheel:-120", "wheel:-120"],
    "page up": ["key:33"],
    "next picture": SCRIPTS["picture"][:-1] + ["key:40", "move:950,500"],
}


def compare(session, scripts, screenshot_tool, magazine, out_dir, done):
    """Plays each script in the page and on the headless backend; returns the failures."""
    return compare_frames(session, screenshot_tool, magazine, out_dir, "web", 0, scripts, done)


def check_page_music(session, magazine, out_dir):
    rate, frames = session.recorded_audio(at_least_seconds=MUSIC_SECONDS)
    path = os.path.join(out_dir, "music-web.raw")
    np.asarray(frames, dtype="<i2").reshape(-1).tofile(path)
    if rate != RATE:
        return ["the page played at %s Hz, not %d" % (rate, RATE)]
    return check_music(path, magazine)


def music_after_rest(session):
    """Stopped, the page's audio rests a second later; a play must wake it.
    The player asks for music only while it plays: beyond the first quarter
    second handed over at the press, what the program handed it shows it
    playing again."""
    handed = lambda: session.evaluate("quorvelTap.left.length / quorvelTap.rate")
    session.click(*STOP_BUTTON)
    time.sleep(2.0)
    state = session.evaluate("Module.quorvelSound ? Module.quorvelSound.context.state : 'closed'")
    before = handed()
    session.click(*PLAY_BUTTON)
    poll(lambda: handed() - before >= 1.5, 5, 0.2)
    more = handed() - before
    print("played after its audio rested (%s): %.2f s handed over" % (state, more))
    if state != "suspended" or more < 1.5:
        return ["a play after the audio rested (%s): only %.2f s of music handed over in 5 s" % (state, more)]
    return []


def reader_session(site, screenshot_tool, magazine, out_dir, engine=BrowserSession):
    failures = []
    with engine(site, tap_audio=True) as session:
        session.open()
        session.wait_for_message(lambda text: text == START)
        session.click(512, 384)
        done = []
        failures += compare(session, SCRIPTS, screenshot_tool, magazine, out_dir, done)
        failures += compare(session, INPUT_SCRIPTS, screenshot_tool, magazine, out_dir, done)
        failures += check_page_music(session, magazine, out_dir)
        failures += music_after_rest(session)

        session.click(*EXIT_BUTTON)
        said = session.wait_for_message(lambda text: text is not None, seconds=20)
        visible = session.evaluate("!document.getElementById('again').hidden")
        print("exit: the page says %r, the button to open again %s" % (said, "shown" if visible else "missing"))
        if said != ENDED or not visible:
            failures.append("after the exit button the page said %r (button %s)" % (said, visible))
        # Opened again, the reader starts afresh.
        session.evaluate("document.getElementById('again').click()")
        failures += compare(session, {"reopened": SCRIPTS["start"]}, screenshot_tool, magazine, out_dir, [])
        errors = [line for line in session.console if "quorvel" in line.lower() or "error" in line.lower()]
        if errors:
            failures.append("the console reported: %s" % "; ".join(errors))
    return failures


# Recorded before any script of the page runs: the media session's action
# handlers the page sets, so that the test can act as the browser's own
# controls (a lock screen's, a media hub's) do.
MEDIA_ACTIONS_TAP = r"""
(function () {
  window.quorvelMediaActions = {};
  if (!("mediaSession" in navigator)) return;
  const set = navigator.mediaSession.setActionHandler.bind(navigator.mediaSession);
  navigator.mediaSession.setActionHandler = function (action, handler) {
    window.quorvelMediaActions[action] = handler;
    set(action, handler);
  };
})();
"""


def media_session(site, magazine):
    """The browser's media session shows the track, its category and the
    magazine, and follows the status; its actions and the media keys are
    the jukebox's buttons."""
    failures = []
    category, tracks = first_category_tracks(magazine, 2)
    titles = [title_of(category, t) for t in tracks]
    with BrowserSession(site) as session:
        session.call("Page.addScriptToEvaluateOnNewDocument", source=MEDIA_ACTIONS_TAP)
        session.open()
        session.wait_for_message(lambda text: text == START)
        session.click(512, 384)

        def shown():
            return session.evaluate("(function (m) { return {state: m.playbackState, title: m.metadata && m.metadata.title,"
                                    " artist: m.metadata && m.metadata.artist, album: m.metadata && m.metadata.album};"
                                    " })(navigator.mediaSession)")

        def expect(what, state, title, act=None):
            if act:
                act()
            now = {}

            def agrees():
                now.update(shown())
                return (now["state"], now["title"]) == (state, title)
            poll(agrees, 10)
            print("media session, %s: %s, %r" % (what, now["state"], now["title"]))
            if (now["state"], now["title"]) != (state, title):
                failures.append("media session, %s: %s %r, not %s %r" % (what, now["state"], now["title"], state, title))

        def action(name):
            return lambda: session.evaluate("quorvelMediaActions[%r]({action: %r}), true" % (name, name))

        def key(name, code):
            return lambda: session.key(code, name)

        expect("started", "playing", titles[0])
        now = shown()
        if (now["artist"], now["album"]) != (category, "magazine"):
            failures.append("media session: artist %r and album %r" % (now["artist"], now["album"]))
        handled = sorted(session.evaluate("Object.keys(quorvelMediaActions)"))
        if handled != ["nexttrack", "pause", "play", "previoustrack", "stop"]:
            failures.append("media session: the page handles %s" % handled)
        expect("pause", "paused", titles[0], action("pause"))
        expect("play", "playing", titles[0], action("play"))
        expect("next track", "playing", titles[1], action("nexttrack"))
        expect("previous track", "playing", titles[0], action("previoustrack"))
        expect("stop", "paused", titles[0], action("stop"))
        expect("play after stop", "playing", titles[0], action("play"))
        expect("the key MediaPlayPause", "paused", titles[0], key("MediaPlayPause", 0xB3))
        expect("the key MediaPlayPause again", "playing", titles[0], key("MediaPlayPause", 0xB3))
        expect("the key MediaTrackNext", "playing", titles[1], key("MediaTrackNext", 0xB0))
        expect("the key MediaTrackPrevious", "playing", titles[0], key("MediaTrackPrevious", 0xB1))
        expect("the key MediaStop", "paused", titles[0], key("MediaStop", 0xB2))

        session.click(*EXIT_BUTTON)
        session.wait_for_message(lambda text: text == ENDED, seconds=20)
        now = shown()
        print("media session, ended: %s, %r" % (now["state"], now["title"]))
        if now["title"] is not None or session.evaluate("quorvelMediaActions.play") is not None:
            failures.append("media session: still shown after the reader ended")
    return failures


def scaled_session(site, out_dir, engine=BrowserSession):
    """On a page a little more than twice the frame's size the frame shows at
    twice its size, centred, every pixel a sharp 2 x 2 block, and the pointer
    lands where it points: the page opened by clicks at the scaled places
    looks as at 1:1."""
    view, scale = (2100, 1600), 2
    left, top = (view[0] - 1024 * scale) // 2, (view[1] - 768 * scale) // 2
    expected = np.asarray(Image.open(os.path.join(out_dir, "page-headless.png")).convert("RGB"))
    with engine(site, view=view) as session:
        session.open()
        session.wait_for_message(lambda text: text == START)
        session.click(view[0] // 2, view[1] // 2)
        for action in SCRIPTS["page"]:
            kind, where = action.split(":")
            x, y = (int(v) for v in where.split(","))
            x, y = left + x * scale + 1, top + y * scale + 1
            session.click(x, y) if kind == "click" else session.move(x, y)

        def sharp_and_same():
            nonlocal count, blurred, margin
            shot = np.asarray(session.screenshot(os.path.join(out_dir, "page-scaled-web.png")))
            frame = shot[top:top + 768 * scale, left:left + 1024 * scale]
            blocks = [frame[dy::scale, dx::scale] for dy in range(scale) for dx in range(scale)]
            count = int(np.count_nonzero(np.any(blocks[0] != expected, axis=2)))
            blurred = sum(int(np.count_nonzero(np.any(b != blocks[0], axis=2))) for b in blocks[1:])
            margin = int(np.count_nonzero(shot[:top])) + int(np.count_nonzero(shot[:, :left]))
            return count == 0 and blurred == 0 and margin == 0
        count = blurred = margin = None
        poll(sharp_and_same, FRAME_SECONDS, interval=0.3)
    print("scaled 2x  %d pixels differ from the headless frame, %d not sharp, %d lit in the margin"
          % (count, blurred, margin))
    if count or blurred or margin:
        return ["at twice the size: %d pixels differ, %d not sharp, %d lit in the margin" % (count, blurred, margin)]
    return []


def error_box_session(site, screenshot_tool, magazine, out_dir, engine=BrowserSession):
    """A picture that does not decode gives the error box, drawn into the
    frame over the reader's window and modal: a click beside it does
    nothing, Enter closes it, and the frame is then the headless backend's."""
    broken = os.path.join(out_dir, "broken-magazine")
    shutil.copytree(magazine, broken)
    # Sorts first in the category the picture script opens, so its click opens it.
    with open(os.path.join(broken, "MAG", "HIRES", "Landscapes", "aaa broken.jpg"), "wb") as f:
        f.write(b"\xff\xd8\xff\xe0 not a picture")
    with zipfile.ZipFile(os.path.join(site, "broken-picture.zip"), "w", zipfile.ZIP_DEFLATED) as archive:
        for folder, _, files in os.walk(broken):
            for name in files:
                path = os.path.join(folder, name)
                archive.write(path, os.path.relpath(path, broken))
    # The box opens at the last click: what comes while it is open never
    # reaches the window, and the headless backend answers its box at once.
    actions = SCRIPTS["picture"][:-1]
    expected_path = os.path.join(out_dir, "error-box-headless.png")
    told = subprocess.run([screenshot_tool, broken + "/", expected_path] + actions, check=True,
                          capture_output=True, text=True).stderr.strip()
    expected = np.asarray(Image.open(expected_path).convert("RGB"))
    failures = []
    with engine(site) as session:
        session.open("index.html?magazine=broken-picture.zip")
        session.wait_for_message(lambda text: text == START)
        session.click(512, 384)
        for action in actions:
            session.act(action)
        session.click(220, 133)  # ASCII, beside the box: the box is modal

        def drawn():
            nonlocal rows, columns
            shot = np.asarray(session.screenshot(os.path.join(out_dir, "error-box-web.png")))
            rows, columns = np.nonzero(np.any(shot != expected, axis=2))
            return len(rows) > 0
        rows = columns = None
        poll(drawn, FRAME_SECONDS, interval=0.3)
        if not len(rows):
            failures.append("no error box was drawn (the headless backend's: %r)" % told)
        else:
            box = (columns.min(), rows.min(), columns.max() + 1, rows.max() + 1)
            middle = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
            print("error box  drawn at %s, middle %s; the headless backend's: %r" % (box, middle, told))
            if abs(middle[0] - VIEW_MIDDLE[0]) > 2 or abs(middle[1] - VIEW_MIDDLE[1]) > 2:
                failures.append("the error box is not centred: %s" % (box,))
        session.key(13, "Enter")
        failures += compare(session, {"box closed": []}, screenshot_tool, broken + "/", out_dir, list(actions))
    return failures


# Pages whose magazine cannot be read: the query, what the notice must say,
# and whether the start screen comes first (a damaged archive is found when
# the reader opens it; one too large for the page's memory by the size the
# server gives, before it is fetched).
BROKEN_MAGAZINES = [
    ("?magazine=missing.zip", "There is no magazine missing.zip on this site.", False),
    ("?magazine=random.zip", "Cannot read the archive random.zip: Not a zip archive.", True),
    ("?magazine=truncated.zip", "Cannot read the archive truncated.zip: Not a zip archive.", True),
    ("?magazine=http://example.com/magazine.zip", "must come from this site", False),
    ("?magazine=huge.zip", "The magazine is too large for a web browser: 600 MiB, where the reader in a browser "
     "takes at most 512 MiB.", False),
]


def broken_magazines(site, engine=BrowserSession):
    failures = []
    with open(os.path.join(site, "magazine.zip"), "rb") as f:
        whole = f.read()
    with open(os.path.join(site, "truncated.zip"), "wb") as f:
        f.write(whole[:len(whole) // 2])
    with open(os.path.join(site, "random.zip"), "wb") as f:
        f.write(np.random.default_rng(26).integers(0, 256, 100000, dtype=np.uint8).tobytes())
    with open(os.path.join(site, "huge.zip"), "wb") as f:
        f.truncate(600 * 1024 * 1024)  # sparse: the page refuses it by its size alone
    with engine(site) as session:
        for query, expected, start_first in BROKEN_MAGAZINES:
            session.open("index.html" + query)
            try:
                if start_first:
                    session.wait_for_message(lambda text: text == START, seconds=30)
                    session.click(512, 384)
                said = session.wait_for_message(lambda text: text not in (None, START, "Loading the magazine…"),
                                                seconds=30)
            except AssertionError as e:
                said = str(e)
            print("%-45s %r" % (query, said))
            if expected not in said:
                failures.append("%s: the page said %r" % (query, said))
    return failures


# How long the magazine is walked while the music plays, and how much of the
# music must be followed through it.
WALK_SECONDS = 15
LEAST_FOLLOWED_SECONDS = 12
STALL_MS = 500


def music_while_stepping(site, screenshot_tool, magazine, out_dir):
    """The walk must have shown the magazine's last page (its frame the
    headless backend's), and the music must go on without a gap."""
    failures = []

    def walked(session, actions):
        failures.extend(compare(session, {"walked": []}, screenshot_tool, magazine, out_dir, list(actions)))
    figures = music_while_walking(site, magazine, out_dir, WALK_SECONDS, walked)
    print("music while walking the magazine: " + describe(figures))
    failures += gap_failures(figures, LEAST_FOLLOWED_SECONDS)
    # A step that holds the page longer than a script processor's largest
    # buffer (372 ms), with room to spare before the player's second runs out.
    found = music_through_stalls(site, magazine, STALL_MS, 3)
    print("music while the page is held %d ms three times: %s"
          % (STALL_MS, "its start not played" if found is None else "%d gaps" % len(found[1])))
    if found is None or found[1]:
        failures.append("the music while the page was held %d ms: %s" % (STALL_MS, found))
    return failures


def main():
    web_build, linux_build = sys.argv[1:3]
    screenshot_tool = os.path.join(linux_build, "tools", "screenshot", "quorvel_screenshot")
    out_dir, site, magazine = web_test_folder(web_build, "web-test")

    failures = reader_session(site, screenshot_tool, magazine, out_dir)
    failures += scaled_session(site, out_dir)
    failures += error_box_session(site, screenshot_tool, magazine, out_dir)
    failures += broken_magazines(site)
    failures += media_session(site, magazine)
    failures += music_while_stepping(site, screenshot_tool, magazine, out_dir)
    # The second engine, Firefox, the same but for the media session: its
    # media keys cannot be pressed, WebDriver has no such keys.
    firefox_dir = os.path.join(out_dir, "firefox")
    os.makedirs(firefox_dir)
    print("in Firefox:")
    in_firefox = reader_session(site, screenshot_tool, magazine, firefox_dir, FirefoxSession)
    in_firefox += scaled_session(site, firefox_dir, FirefoxSession)
    in_firefox += error_box_session(site, screenshot_tool, magazine, firefox_dir, FirefoxSession)
    in_firefox += broken_magazines(site, FirefoxSession)
    failures += ["Firefox: " + f for f in in_firefox]
    if failures:
        raise SystemExit("the web reader: " + "; ".join(failures))
    print("the web reader, in Chromium and Firefox: same frames as the headless backend for clicks, keys and the "
          "wheel, its music, exit and opening again, clear messages for broken magazines; in Chromium the media "
          "session and the media keys, and no gap in the music while stepping through the magazine")


if __name__ == "__main__":
    main()
