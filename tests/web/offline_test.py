"""The web magazine as quorvel-check --pack-web lays it out, kept for visits
without the network, in headless Chromium: after one visit, with the server
gone, the page opens the magazine (frames as the headless backend's) and
plays its music; with the server back and a new upload (another
information page, a changed page), the next visit reads the new upload, and
a visit without the network after it reads the new one too, not a mix, at
an address that names the magazine (?magazine=).

    offline_test.py WEB_BUILD LINUX_BUILD
"""

import os
import shutil
import subprocess
import sys

import numpy as np
from PIL import Image, ImageOps

from harness.browser_session import BrowserSession
from harness.reader_session import end_process
from harness.shipped_reader import SCRIPTS, check_music, compare_frames, differing_pixels

START = "Click to open the magazine"
MUSIC_SECONDS = 3.5
# What the worker must keep after the first visit, beside the page.
KEPT = ["index.html", "quorvel.js", "quorvel.wasm", "magazine.zip"]
# The second upload's page is told apart by its title.
UPLOADED_AGAIN = " (uploaded again)"

# Every address the page's origin keeps in its caches.
CACHED = """(async function () {
  const kept = [];
  for (const name of await caches.keys()) {
    for (const request of await (await caches.open(name)).keys()) kept.push(request.url);
  }
  return kept;
})()"""


class ServedSession(BrowserSession):
    """A browser session whose server can be stopped and started again on
    the same port (the same origin, whose worker and caches the browser keeps).
    The network goes by stopping the server: the DevTools protocol's offline
    emulation (Network.emulateNetworkConditions) holds for the page, but its
    worker's fetches still reach the server."""

    def server_down(self):
        end_process(self.server)
        self.server = None

    def server_up(self):
        port = self.base.rstrip("/").rsplit(":", 1)[1]
        self.server = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", port],
                                       cwd=self.folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._wait_for(lambda: self._reachable(self.base), "the web server")

    def reached(self):
        """Whether the page reaches the server: a file the worker never kept
        is fetched through it."""
        return self.evaluate("fetch('not-kept.txt?' + Date.now()).then(function () { return true; },"
                             " function () { return false; })")


def installable(session):
    """Chromium reads the manifest without an error and would offer to
    install the page, full screen under the magazine's name."""
    manifest = session.call("Page.getAppManifest")
    errors = [e["message"] for e in manifest["errors"]]
    errors += [e["errorId"] for e in session.call("Page.getInstallabilityErrors")["installabilityErrors"]]
    parsed = manifest.get("manifest", {})
    name, display = parsed.get("name"), parsed.get("display", "")
    print("installable: %s, %s%s" % (name, display, "; " + ", ".join(errors) if errors else ""))
    # Chromium names the display mode by its own enumeration ("kFullscreen").
    if errors or name != "magazine \u2013 Quorvel" or not display.lower().endswith("fullscreen"):
        return ["not installable: %s, %s, %s" % (name, display, errors)]
    return []


def pack(check, web_build, magazine, site):
    subprocess.run([check, "--pack-web", site, "--readers", web_build, magazine], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def changed_magazine(magazine, folder):
    """The magazine with its information page in inverted colours."""
    shutil.copytree(magazine, folder)
    page = os.path.join(folder, "quorvel.png")
    with Image.open(page) as picture:
        ImageOps.invert(picture.convert("RGB")).save(page)
    return folder + "/"


def open_reader(session, expected_title, page="index.html"):
    """A visit: the page loaded, its title checked, the start screen clicked."""
    session.open(page)
    session.wait_for_message(lambda text: text == START)
    title = session.evaluate("document.title")
    failures = [] if title == expected_title else ["the page's title is %r, not %r" % (title, expected_title)]
    session.click(512, 384)
    return failures


def check_page_music(session, magazine, out_dir):
    rate, frames = session.recorded_audio(at_least_seconds=MUSIC_SECONDS)
    path = os.path.join(out_dir, "music-offline.raw")
    np.asarray(frames, dtype="<i2").reshape(-1).tofile(path)
    return check_music(path, magazine)


def main():
    web_build, linux_build = sys.argv[1:3]
    screenshot_tool = os.path.join(linux_build, "tools", "screenshot", "quorvel_screenshot")
    check = os.path.join(linux_build, "tools", "check", "quorvel-check")
    magazine = os.path.abspath(os.path.join(web_build, "magazine")) + "/"
    folder = os.path.abspath(os.path.join(web_build, "offline-test"))
    shutil.rmtree(folder, ignore_errors=True)
    site = os.path.join(folder, "site")
    visits = {name: os.path.join(folder, name) for name in ("offline", "uploaded", "offline-again")}
    for path in visits.values():
        os.makedirs(path)
    changed = changed_magazine(magazine, os.path.join(folder, "changed-magazine"))
    pack(check, web_build, magazine, site)

    failures = []
    with ServedSession(site, tap_audio=True) as session:
        # The first visit, with the network: the worker installs, keeps the
        # files and takes the page over.
        session.open()
        session.wait_for_message(lambda text: text == START)
        title = session.evaluate("document.title")
        session.wait_for_value("navigator.serviceWorker.controller !== null")
        session.wait_for_value("(%s).then(function (kept) { return %r.every(function (name) {"
                               " return kept.includes(location.origin + '/' + name); }); })" % (CACHED, KEPT))
        print("kept after the first visit: %s" % ", ".join(sorted(u.rsplit("/", 1)[1] or "./"
                                                                    for u in session.evaluate(CACHED))))
        failures += installable(session)

        # Without the network: the magazine opens, shows its pages and plays.
        session.server_down()
        if session.reached():
            raise SystemExit("offline: the page still reaches the server it should have lost")
        failures += ["offline: " + f for f in open_reader(session, title)]
        offline = compare_frames(session, screenshot_tool, magazine, visits["offline"], "web",
                                 scripts={"start": SCRIPTS["start"], "page": SCRIPTS["page"]})
        failures += ["offline: " + f for f in offline]
        failures += ["offline: " + f for f in check_page_music(session, magazine, visits["offline"])]

        # A new upload of the magazine and of the page, read at the next visit
        # with the network.
        pack(check, web_build, changed, site)
        with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
            page = f.read()
        with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
            f.write(page.replace("</title>", UPLOADED_AGAIN + "</title>", 1))
        session.server_up()
        failures += ["after the upload: " + f for f in open_reader(session, title + UPLOADED_AGAIN)]
        failures += ["after the upload: " + f for f in compare_frames(
            session, screenshot_tool, changed, visits["uploaded"], "web", scripts={"start": SCRIPTS["start"]})]
        old = Image.open(os.path.join(visits["offline"], "start-headless.png")).convert("RGB")
        new = Image.open(os.path.join(visits["uploaded"], "start-web.png")).convert("RGB")
        if differing_pixels(old, new) < 100000:
            failures.append("after the upload: the frame is much as the first upload's")

        # Without the network again: the new upload, whole, also where the
        # page's address names the magazine.
        session.server_down()
        again = open_reader(session, title + UPLOADED_AGAIN, "index.html?magazine=magazine.zip")
        failures += ["offline again: " + f for f in again]
        failures += ["offline again: " + f for f in compare_frames(
            session, screenshot_tool, changed, visits["offline-again"], "web", scripts={"start": SCRIPTS["start"]})]

    if failures:
        raise SystemExit("the web magazine offline: " + "; ".join(failures))
    print("the web magazine offline: Chromium would install it; after one visit it opens, shows its pages and plays "
          "without the network; a new upload is read at the next visit with it, and kept whole for the next without")


if __name__ == "__main__":
    main()
