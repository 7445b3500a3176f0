"""The web reader on the screens people have: a desktop browser, laptops at
densities 1 and 1.5, a phone held sideways and a tablet held upright, the
last two by touch. On each the whole frame must be on the page, centred on
black, its pixels those of the headless backend scaled as the page says:
sharp (a whole factor, every pixel a block of device pixels, exact) or fill
(the largest size that fits, enlarged by a whole factor and scaled down
smoothly, within a small tolerance). The pointer must land where it points:
clicks or taps open a page and a picture, a thumb dragged by the mouse or a
finger scrolls the page as on the desktop, and the wheel or a finger's swipe
scrolls it by whole notches. The switch between sharp and fill must change
the frame at once and be remembered, and the music, started by the first
click or tap, must play on. All of it in Chromium and in Firefox; where an
engine cannot present a touch screen to the page (Firefox: WebDriver BiDi
emulates none), the output says so and the finger's input is sent all the
same.

    viewport_test.py WEB_BUILD LINUX_BUILD
"""

import math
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
from harness.shipped_reader import FRAME_SECONDS, SCRIPTS, check_music
from harness.skin_points import middle
from harness.waiting import poll

ENGINES = [("Chromium", BrowserSession), ("Firefox", FirefoxSession)]
FRAME = (1024, 768)
START = "Click to open the magazine"
# The page thumb: grabbed by its middle, dragged 200 rows down.
THUMB_GRAB = middle("page thumb")
THUMB_DROP = (THUMB_GRAB[0], THUMB_GRAB[1] + 200)
# A swipe over the page, 130 frame rows up: two notches toward the page's end.
SWIPE_FROM, SWIPE_ROWS = (400, 450), -130
# Fill mode's frame against the scaled reference: how far a channel may
# stray (the browser weighs its bilinear filter's taps in coarser steps, up
# to about 16 on an edge from black to white), and on average. The frame a
# pixel off gives about 5 on average and 250 at most, plain bilinear scaling
# without the whole-factor enlargement about 1.6 and 78.
FILL_MOST_DIFFERENCE = 32
FILL_MEAN_DIFFERENCE = 1.0
# The seconds of the track's start compared with libopenmpt's render.
MUSIC_SECONDS = 3.0

# The screens: the page's size in CSS pixels, the device pixel ratio, whether
# it is touched, and how the page shows the frame there at first.
VIEWPORTS = [
    # name,               width, height, ratio, touch, way
    ("desktop 1920x969", 1920, 969, 1, False, "sharp"),
    ("laptop 1366x657", 1366, 657, 1, False, "fill"),
    ("laptop 1280x720@1.5", 1280, 720, 1.5, False, "fill"),
    ("phone 844x390@3", 844, 390, 3, True, "fill"),
    ("tablet 768x1024@2", 768, 1024, 2, True, "fill"),
]


def sharp_bilinear(frame, width, height):
    """The frame enlarged by the next whole factor with nearest-neighbour and
    scaled to width x height by bilinear filtering at pixel centres."""
    factor = math.ceil(width / frame.shape[1])
    big = np.repeat(np.repeat(frame.astype(np.float64), factor, 0), factor, 1)

    def taps(size, big_size):
        at = (np.arange(size) + 0.5) * big_size / size - 0.5
        at = np.clip(at, 0, big_size - 1)
        low = np.floor(at).astype(int)
        high = np.minimum(low + 1, big_size - 1)
        return low, high, at - low

    y0, y1, fy = taps(height, big.shape[0])
    x0, x1, fx = taps(width, big.shape[1])
    rows = big[y0] * (1 - fy)[:, None, None] + big[y1] * fy[:, None, None]
    return rows[:, x0] * (1 - fx)[None, :, None] + rows[:, x1] * fx[None, :, None]


class Screen:
    """One viewport's browser: input given in frame coordinates, and the
    frame as the page shows it."""

    def __init__(self, session, name, width, height, ratio, touch):
        self.session = session
        self.name = name
        self.css = (width, height)
        self.ratio = ratio
        self.touch = touch
        # The touched screens are only touched.
        session.emulate_screen(width, height, ratio, touch)

    def describe(self):
        """The screen as the page sees it, which the engine may not emulate
        in full (a touch screen, a coarse pointer)."""
        seen = self.session.evaluate(
            "({ratio: devicePixelRatio, width: innerWidth, height: innerHeight, points: navigator.maxTouchPoints,"
            " coarse: matchMedia('(pointer: coarse)').matches})")
        print("%-20s the page sees %dx%d CSS pixels at %s, %d touch points, a %s pointer%s" % (
            self.name, seen["width"], seen["height"], seen["ratio"], seen["points"],
            "coarse" if seen["coarse"] else "fine",
            "; no touch screen emulated, the finger's input is sent all the same"
            if self.touch and not (seen["points"] and seen["coarse"]) else ""))
        return seen

    def placement(self):
        """The shown frame's way and its rectangle in device pixels (left, top, width, height)."""
        return self.session.evaluate(
            "(function () { const r = document.getElementById('reader'), v = document.getElementById('view');"
            " const shown = r.style.display === 'block' ? r : v.style.display === 'block' ? v : null;"
            " if (!shown) return null; const b = shown.getBoundingClientRect(), d = devicePixelRatio;"
            " return {way: shown === r ? 'sharp' : 'fill', rect: [b.left * d, b.top * d, b.width * d,"
            " b.height * d]}; })()")

    def page_point(self, x, y):
        """The CSS pixel at the middle of frame pixel (x, y)."""
        left, top, width, _ = self.placement()["rect"]
        scale = width / FRAME[0]
        return ((left + (x + 0.5) * scale) / self.ratio, (top + (y + 0.5) * scale) / self.ratio)

    def tap_page(self, x, y):
        """A tap or click on the page (CSS pixels)."""
        if self.touch:
            self.session.tap(x, y)
        else:
            self.session.click(x, y)

    def click(self, x, y):
        self.tap_page(*self.page_point(x, y))

    def drag(self, start, end, by_touch, steps=10):
        """A press at start, moved to end, let go: a finger, or the mouse's left button."""
        a, b = self.page_point(*start), self.page_point(*end)
        path = [(a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps) for i in range(steps + 1)]
        self.session.press(*path[0], by_touch)
        for x, y in path[1:]:
            self.session.move_pressed(x, y, by_touch)
            time.sleep(0.02)
        time.sleep(0.1)  # the thumb follows on its timer
        self.session.release(*path[-1], by_touch)

    def frame(self, path):
        """The screenshot, the shown frame's way and rectangle, and whether all
        around the frame is black."""
        placed = self.placement()
        shot = np.asarray(self.session.screenshot(path))
        left, top, width, height = (int(round(v)) for v in placed["rect"])
        inside = shot[top:top + height, left:left + width]
        around = shot.copy()
        around[top:top + height, left:left + width] = 0
        # The page's controls (the switch between sharp and fill, the link's
        # copy) may stand beside the frame.
        switch = self.session.evaluate(
            "(function () { const b = document.getElementById('tools'); if (b.style.display === 'none') return null;"
            " const r = b.getBoundingClientRect(), d = devicePixelRatio;"
            " return [r.left * d, r.top * d, r.right * d, r.bottom * d]; })()")
        if switch:
            x0, y0, x1, y1 = switch
            around[max(0, int(y0) - 1):int(math.ceil(y1)) + 1, max(0, int(x0) - 1):int(math.ceil(x1)) + 1] = 0
        return inside, placed["way"], (left, top, width, height), shot.shape, int(np.count_nonzero(around))


def frame_failures(screen, expected, out_dir, step):
    """Compares the page's frame with the headless one, looking again until it
    agrees or the time is up; returns the failures."""
    looks = []

    def look():
        path = os.path.join(out_dir, "%s-%s.png" % (screen.name.replace(" ", "_"), step))
        inside, way, rect, shape, lit_around = screen.frame(path)
        left, top, width, height = rect
        problems = []
        if left < 0 or top < 0 or left + width > shape[1] or top + height > shape[0]:
            problems.append("the frame %s is not all on the %dx%d page" % (rect, shape[1], shape[0]))
        elif abs(2 * left + width - shape[1]) > 1 or abs(2 * top + height - shape[0]) > 1:
            problems.append("the frame %s is not centred" % (rect,))
        if lit_around:
            problems.append("%d pixels lit around the frame" % lit_around)
        if width * FRAME[1] != height * FRAME[0] and abs(width * FRAME[1] - height * FRAME[0]) > FRAME[0]:
            problems.append("the frame %s is not 4:3" % (rect,))
        summary = ""
        if not problems:
            if way == "sharp":
                factor = width // FRAME[0]
                scaled = np.repeat(np.repeat(expected, factor, 0), factor, 1)
                if width != factor * FRAME[0] or height != factor * FRAME[1]:
                    problems.append("sharp, but %dx%d is no whole factor" % (width, height))
                else:
                    differing = int(np.count_nonzero(np.any(inside != scaled, axis=2)))
                    summary = "sharp x%d, %d pixels differ" % (factor, differing)
                    if differing:
                        problems.append("sharp: %d pixels differ from the headless frame" % differing)
            else:
                if width < shape[1] - 1 and height < shape[0] - 1:
                    problems.append("fill: the frame %s does not fill the page's width or height" % (rect,))
                difference = np.abs(inside.astype(np.float64) - sharp_bilinear(expected, width, height))
                most, mean = float(difference.max()), float(difference.mean())
                summary = "fill %.3fx, channels differ by at most %.0f, %.3f on average" % (
                    width / FRAME[0], most, mean)
                if most > FILL_MOST_DIFFERENCE or mean > FILL_MEAN_DIFFERENCE:
                    problems.append("fill: %s" % summary)
        looks.append((problems, way, rect, summary))
        return not problems

    poll(look, FRAME_SECONDS, 0.3)
    problems, way, rect, summary = looks[-1]
    print("%-20s %-14s %s at %s %s" % (screen.name, step, way, rect, summary or "; ".join(problems)))
    return ["%s, %s: %s" % (screen.name, step, p) for p in problems]


def headless_frame(screenshot_tool, magazine, out_dir, actions):
    path = os.path.join(out_dir, "headless.png")
    subprocess.run([screenshot_tool, magazine, path] + actions, check=True)
    return np.asarray(Image.open(path).convert("RGB"))


def viewport_session(site, screenshot_tool, magazine, out_dir, viewport, engine=BrowserSession):
    name, width, height, ratio, touch, way = viewport
    failures = []
    with engine(site, tap_audio=True, view=(width, height)) as session:
        screen = Screen(session, name, width, height, ratio, touch)
        session.open()
        session.wait_for_message(lambda text: text == START)
        seen = screen.describe()
        if (seen["width"], seen["height"], seen["ratio"]) != (width, height, ratio):
            failures.append("%s: the page is %dx%d at %s" % (name, seen["width"], seen["height"], seen["ratio"]))
        screen.tap_page(width / 2, height / 2)
        placed = screen.placement()
        if placed is None or placed["way"] != way:
            failures.append("%s: the frame shows %s, not %s" % (name, placed and placed["way"], way))

        def step(label, actions, done):
            """Plays the actions on the page, then checks its frame against the headless one."""
            for action in actions:
                kind, where = action.split(":")
                if kind == "click":
                    screen.click(*(int(v) for v in where.split(",")))
                elif kind == "move":
                    session.move(*screen.page_point(*(int(v) for v in where.split(","))))
            done += actions
            return frame_failures(screen, headless_frame(screenshot_tool, magazine, out_dir, done), out_dir, label)

        # A finger has no hover: its taps are clicks without the moves between.
        scripts = {label: [a for a in SCRIPTS[label] if not (touch and a.startswith("move:"))]
                   for label in ("picture", "page")}
        done = []
        failures += step("picture", scripts["picture"], done)
        failures += step("page", scripts["page"], done)

        # The page thumb dragged; the timer that follows it runs every 10 ms.
        screen.drag(THUMB_GRAB, THUMB_DROP, touch)
        done += ["press:%d,%d" % THUMB_GRAB, "move:%d,%d" % THUMB_DROP, "wait:50", "release:%d,%d" % THUMB_DROP]
        failures += frame_failures(screen, headless_frame(screenshot_tool, magazine, out_dir, done), out_dir,
                                   "thumb dragged")

        # Two notches toward the page's end: a finger's swipe up. (The wheel
        # is the web test's, at 1:1: headless Chromium at these sizes hands
        # the DevTools' wheel to a page only when one of its wheel listeners
        # is passive, with the page's earlier version too.)
        screen.drag(SWIPE_FROM, (SWIPE_FROM[0], SWIPE_FROM[1] + SWIPE_ROWS), True)
        done += ["wheel:-120", "wheel:-120"]
        failures += frame_failures(screen, headless_frame(screenshot_tool, magazine, out_dir, done), out_dir,
                                   "scrolled")

        # The other way: S on a keyboard, the page's switch by touch.
        if touch:
            screen.tap_page(*session.evaluate(
                "(function () { const b = document.getElementById('scaling').getBoundingClientRect();"
                " return [b.left + b.width / 2, b.top + b.height / 2]; })()"))
        else:
            session.key(83, "s")
        other = {"sharp": "fill", "fill": "sharp"}[way]
        stored = session.evaluate("localStorage.getItem('quorvel.scaling')")
        if stored != other:
            failures.append("%s: the switch stored %r, not %r" % (name, stored, other))
        failures += frame_failures(screen, headless_frame(screenshot_tool, magazine, out_dir, done), out_dir,
                                   "switched")

        # The music went on through all of it: the first seconds of the
        # track (those compared, and one more) are waited for, as the steps
        # above may take less time where the page is quick.
        rate, frames = session.recorded_audio(at_least_seconds=MUSIC_SECONDS + 1)
        path = os.path.join(out_dir, "music-%s.raw" % name.replace(" ", "_"))
        recorded = np.asarray(frames, dtype="<i2")
        recorded.reshape(-1).tofile(path)
        failures += ["%s: %s" % (name, f) for f in check_music(path, magazine, seconds=MUSIC_SECONDS)]
        last_second = recorded[-rate:] if rate else recorded
        if not len(last_second) or int(np.max(np.abs(last_second))) < 1000:
            failures.append("%s: the music was silent at the end" % name)

        # Remembered: the page opened again offers the way chosen.
        session.open()
        session.wait_for_message(lambda text: text == START)
        label = session.evaluate("document.getElementById('scaling').textContent")
        print("%-20s opened again, the switch says %r" % (name, label))
        if other not in label:
            failures.append("%s: opened again, the switch says %r, not %s" % (name, label, other))
    return failures


# The entry list swiped by a finger on the phone: a category of 15 entries,
# the finger moved up three and a half lines over it. The reference moves
# the list three lines with its down arrow held for three ticks; only the
# list's own pixels are compared (the arrow lit, the thumb beside it, are not
# the swipe's).
LIST_CATEGORY = ("ASCII", "Classics")
LIST_ADDED = 12
LIST_DOWN_ARROW = (1008, 281)
LIST_AREA = (884, 154, 1000, 266)   # left, top, right, bottom of its eight lines
LIST_SWIPE_FROM = (920, 250)


def list_swipe_session(site, screenshot_tool, magazine, out_dir, engine=BrowserSession):
    longer = os.path.join(out_dir, "long-list-magazine")
    shutil.copytree(magazine, longer)
    folder = os.path.join(longer, "MAG", *LIST_CATEGORY)
    first = sorted(os.listdir(folder))[0]
    for i in range(LIST_ADDED):
        shutil.copy(os.path.join(folder, first), os.path.join(folder, "zz%02d.png" % i))
    with zipfile.ZipFile(os.path.join(site, "long-list.zip"), "w", zipfile.ZIP_DEFLATED) as archive:
        for path, _, files in os.walk(longer):
            for name in files:
                archive.write(os.path.join(path, name), os.path.relpath(os.path.join(path, name), longer))
    opening = ["click:220,133", "click:200,195"]
    opened = headless_frame(screenshot_tool, longer + "/", out_dir, opening)
    expected = headless_frame(screenshot_tool, longer + "/", out_dir, opening + [
        "press:%d,%d" % LIST_DOWN_ARROW, "wait:300", "release:%d,%d" % LIST_DOWN_ARROW])
    name, width, height, ratio, _, _ = VIEWPORTS[3]
    with engine(site, view=(width, height)) as session:
        screen = Screen(session, name, width, height, ratio, True)
        session.open("index.html?magazine=long-list.zip")
        session.wait_for_message(lambda text: text == START)
        screen.tap_page(width / 2, height / 2)
        for action in opening:
            screen.click(*(int(v) for v in action.split(":")[1].split(",")))
        # The finger lands once the list shows the category: on a busy
        # machine the taps may not have been taken yet, and a finger on
        # anything but the list presses what is under it.
        failures = frame_failures(screen, opened, out_dir, "list opened")
        pitch = session.evaluate("Module._quorvel_list_line_pitch()")
        screen.drag(LIST_SWIPE_FROM, (LIST_SWIPE_FROM[0], LIST_SWIPE_FROM[1] - int(3.5 * pitch)), True)
        left, top, right, bottom = LIST_AREA
        means = []

        def look():
            inside, _, rect, _, _ = screen.frame(os.path.join(out_dir, "list-swiped.png"))
            scale = rect[2] / FRAME[0]
            reference = sharp_bilinear(expected, rect[2], rect[3])
            area = (slice(int(top * scale), int(bottom * scale)), slice(int(left * scale), int(right * scale)))
            means.append(float(np.abs(inside[area].astype(np.float64) - reference[area]).mean()))
            return means[-1] <= FILL_MEAN_DIFFERENCE

        poll(look, FRAME_SECONDS, 0.3)
        mean = means[-1]
    print("%-20s list swiped 3.5 lines up: its lines differ from the headless list moved 3 by %.3f on average"
          % (name, mean))
    if mean > FILL_MEAN_DIFFERENCE:
        failures.append("%s: the swiped list differs by %.3f on average" % (name, mean))
    return failures


def main():
    web_build, linux_build = sys.argv[1:3]
    screenshot_tool = os.path.join(linux_build, "tools", "screenshot", "quorvel_screenshot")
    out_dir, site, magazine = web_test_folder(web_build, "viewport-test")

    failures = []
    for label, engine in ENGINES:
        print("in %s:" % label)
        engine_dir = os.path.join(out_dir, label.lower())
        os.makedirs(engine_dir)
        found = []
        for viewport in VIEWPORTS:
            found += viewport_session(site, screenshot_tool, magazine, engine_dir, viewport, engine)
        found += list_swipe_session(site, screenshot_tool, magazine, engine_dir, engine)
        failures += ["%s: %s" % (label, f) for f in found]
    if failures:
        raise SystemExit("the web reader's viewports: " + "; ".join(failures))
    print("the web reader's viewports, in Chromium and Firefox: the whole frame, centred, sharp or filled as "
          "the page chose, the same pixels as the headless backend's, clicks, taps, drags and swipes where they "
          "point, the music on")


if __name__ == "__main__":
    main()
