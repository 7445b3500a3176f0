"""Links into the web magazine, in headless Chromium and Firefox as a reader
follows them: an address per kind of entry (a section, a category, a page
at a row, a picture, a track of the MUSIC list) opens it after the start
click, its frame the headless backend's after the same clicks; letter case
as Windows-made magazines spell it; an address naming what the magazine
does not hold is said on the start screen, and the magazine opens at its
start. Then the address follows each opening (the steps of a key held down
share one history entry), Back and Forward step through them with the
reader following, and the key L copies a link to the place of the page
shown.

    addresses_test.py WEB_BUILD LINUX_BUILD
"""

import os
import sys
import time

from harness.browser_session import BrowserSession, web_test_folder
from harness.firefox_session import FirefoxSession
from harness.jukebox import title_of
from harness.shipped_reader import compare_frames
from harness.skin_points import middle
from harness.waiting import poll

START = "Click to open the magazine"
AWAY = "move:950,500"  # the pointer where it lights no button


def section(name):
    x, y = middle(name + " button")
    return "click:%d,%d" % (x, y)


def category(row):
    """A click on the category menu's line `row`."""
    return "click:200,%d" % (198 + 32 * row)


def entry(line):
    """A click on the entry list's line `line`."""
    return "click:890,%d" % (160 + 13 * line)


WHEEL_DOWN = "wheel:-120"  # a notch toward the user: the page moves 60 rows

# The demo magazine: HIRES holds Landscapes and Plasma (julia.bmp,
# mandel.jpg, ...), ASCII Classics, Letters (letter.png, poem.png, ...) and
# Scenes, MUSIC Ambient and Chiptunes (cavern.mod, parade.xm, ...).
# Each: the link, the clicks that open the same, the address afterwards.
LINKS = [
    ("HIRES", [section("HIRES")], "HIRES"),
    ("HIRES/Plasma", [section("HIRES"), category(1)], "HIRES/Plasma"),
    ("HIRES/Plasma/mandel.jpg", [section("HIRES"), category(1), entry(1)], "HIRES/Plasma/mandel.jpg"),
    ("hires/PLASMA/Mandel.JPG", [section("HIRES"), category(1), entry(1)], "HIRES/Plasma/mandel.jpg"),
    ("ASCII/Letters/poem.png@300", [section("ASCII"), category(1), entry(1)] + [WHEEL_DOWN] * 5,
     "ASCII/Letters/poem.png@300"),
    # Beyond the page's end: its end, the address saying where that is.
    ("ASCII/Letters/poem.png@5000", [section("ASCII"), category(1), entry(1)] + [WHEEL_DOWN] * 20,
     "ASCII/Letters/poem.png@433"),
    ("MUSIC/Chiptunes/parade.xm", [section("MUSIC"), category(1), entry(1)], "MUSIC/Chiptunes/parade.xm"),
]


def hash_of(session):
    return session.evaluate("location.hash")


VISITS = iter(range(1, 1000))


def open_linked(session, address):
    """The page opened at `address`, up to its start screen, as a link from
    elsewhere opens it: loaded afresh (a query of its own for each visit, as
    only the fragment would differ otherwise); returns what the start
    screen says besides."""
    session.open("index.html?visit=%d#%s" % (next(VISITS), address))
    session.wait_for_message(lambda text: text == START)
    return session.evaluate("document.getElementById('detail').textContent")


def compare(session, screenshot_tool, magazine, out_dir, name, actions):
    return compare_frames(session, screenshot_tool, magazine, out_dir, "web", 0, {name: []}, list(actions))


def linked_entries(site, screenshot_tool, magazine, out_dir, engine):
    failures = []
    with engine(site) as session:
        for address, clicks, expected in LINKS:
            said = open_linked(session, address)
            session.click(512, 384)
            name = address.replace("/", "_").replace("@", "_at_")
            failures += ["#%s: %s" % (address, f)
                         for f in compare(session, screenshot_tool, magazine, out_dir, name, clicks + [AWAY])]
            now = poll(lambda: hash_of(session) == "#" + expected and hash_of(session), 10) or hash_of(session)
            print("#%-28s opened, the address now %s%s" % (address, now, ", said %r" % said if said else ""))
            if now != "#" + expected or said:
                failures.append("#%s: the address became %r (start screen: %r)" % (address, now, said))
            if address.startswith("MUSIC"):
                title = title_of("Chiptunes", os.path.join(magazine, "MAG", "MUSIC", "Chiptunes", "parade.xm"))
                playing = poll(lambda: session.evaluate(
                    "navigator.mediaSession && navigator.mediaSession.metadata && "
                    "navigator.mediaSession.metadata.title") == title, 10)
                if not playing:
                    failures.append("#%s: the track playing is not %r" % (address, title))

        # Names the magazine does not hold: said, and the magazine opens at its start.
        for address, words in [("HIRES/Plasma/nothing.jpg", "This magazine holds no HIRES/Plasma/nothing.jpg."),
                               ("PICTURES", "#PICTURES names nothing in this magazine.")]:
            said = open_linked(session, address)
            print("#%-28s the start screen says %r" % (address, said))
            if words not in said:
                failures.append("#%s: the start screen said %r" % (address, said))
            session.click(512, 384)
            failures += ["#%s: %s" % (address, f)
                         for f in compare(session, screenshot_tool, magazine, out_dir, "not-held", [AWAY])]
            if hash_of(session) != "":
                failures.append("#%s: the address still names it (%r)" % (address, hash_of(session)))
    return failures


def history_and_links(site, screenshot_tool, magazine, out_dir, engine):
    """Three openings, each an entry of the history; Back twice and Forward
    twice, the reader following; L copies the link with the page's row."""
    failures = []
    with engine(site) as session:
        session.open()
        session.wait_for_message(lambda text: text == START)
        session.click(512, 384)
        # The music stopped, so that the track shown stays the first however
        # long the frames take to compare.
        stop = "click:%d,%d" % middle("stop button")
        session.act(stop)
        done = [stop]
        steps = [("HIRES button", [section("HIRES")], "#HIRES"),
                 ("Plasma", [category(1)], "#HIRES/Plasma"),
                 ("mandel.jpg", [entry(1)], "#HIRES/Plasma/mandel.jpg")]
        length = session.evaluate("history.length")
        for name, clicks, expected in steps:
            for action in clicks:
                session.act(action)
            done += clicks
            now = poll(lambda: hash_of(session) == expected and expected, 10) or hash_of(session)
            session.act(AWAY)
            # A person's clicks, not a held key's repeats: openings quicker
            # than that share one history entry.
            time.sleep(0.5)
            print("clicked %-12s the address %s" % (name, now))
            if now != expected:
                failures.append("after a click on %s the address is %r, not %r" % (name, now, expected))
        if session.evaluate("history.length") != length + 3:
            failures.append("three openings made %d history entries" % (session.evaluate("history.length") - length))

        # Back and Forward open again what each entry names, as its clicks would.
        for way, expected, clicks in [("back", "#HIRES/Plasma", [section("HIRES"), category(1)]),
                                      ("back", "#HIRES", [section("HIRES")]),
                                      ("forward", "#HIRES/Plasma", [section("HIRES"), category(1)]),
                                      ("forward", "#HIRES/Plasma/mandel.jpg", [section("HIRES"), category(1), entry(1)])]:
            session.evaluate("history.%s(), true" % way)
            now = poll(lambda: hash_of(session) == expected and expected, 10) or hash_of(session)
            done += clicks
            print("%-8s the address %s" % (way, now))
            if now != expected:
                failures.append("%s: the address is %r, not %r" % (way, now, expected))
            failures += ["%s to %s: %s" % (way, expected, f) for f in
                         compare(session, screenshot_tool, magazine, out_dir, "history-" + way, done + [AWAY])]
        if session.evaluate("history.length") != length + 3:
            failures.append("Back and Forward changed the history's length")

        # Down held in the picture viewer steps through pictures as fast as
        # the key repeats: the steps share one entry, naming the last.
        time.sleep(0.5)
        for _ in range(3):
            session.key(40, "ArrowDown")
        expected = "#HIRES/Plasma/rings.png"
        now = poll(lambda: hash_of(session) == expected and expected, 10) or hash_of(session)
        added = session.evaluate("history.length") - length - 3
        print("Down x3  the address %s, %d more history entries" % (now, added))
        if now != expected or added != 1:
            failures.append("three quick steps: the address %r and %d more history entries" % (now, added))

        # The link to a place of a page: the page's row with it.
        for action in [section("ASCII"), category(1), entry(1), AWAY] + [WHEEL_DOWN] * 3:
            session.act(action)
        time.sleep(0.5)  # the reader's rounds have taken the wheel
        session.key(76, "l")
        shown = poll(lambda: session.evaluate("document.getElementById('link').textContent"), 10) or ""
        expected = "#ASCII/Letters/poem.png@180"
        print("L: the page shows %r, the address %s" % (shown, hash_of(session)))
        if not shown.endswith(expected) or hash_of(session) != expected:
            failures.append("L: the page showed %r and the address %r, not %r" % (shown, hash_of(session), expected))
    return failures


def main():
    web_build, linux_build = sys.argv[1:3]
    screenshot_tool = os.path.join(linux_build, "tools", "screenshot", "quorvel_screenshot")
    out_dir, site, magazine = web_test_folder(web_build, "addresses-test")
    failures = []
    for engine, name in [(BrowserSession, "Chromium"), (FirefoxSession, "Firefox")]:
        engine_dir = os.path.join(out_dir, name)
        os.makedirs(engine_dir)
        print("in %s:" % name)
        failures += ["%s: %s" % (name, f) for f in linked_entries(site, screenshot_tool, magazine, engine_dir, engine)]
        failures += ["%s: %s" % (name, f) for f in history_and_links(site, screenshot_tool, magazine, engine_dir, engine)]
    if failures:
        raise SystemExit("links into the web magazine: " + "; ".join(failures))
    print("links into the web magazine, in Chromium and Firefox: an address per kind of entry opens it as its "
          "clicks do, what the magazine does not hold is said, the address follows every opening, Back and Forward "
          "step through them, and L copies a link to the place of the page")


if __name__ == "__main__":
    main()
