"""Drives the web reader in Debian's Chromium, headless, over its DevTools
protocol: a static server bound to 127.0.0.1 serves a folder, the browser
opens a page of it at 1024 x 768, and the session sends mouse, key and wheel
input as a user's, takes screenshots and reads the page's text and console.
Shared by the web test and the web benchmarks."""

import base64
import io
import itertools
import json
import os
import shutil
import socket
import subprocess
import tempfile
import urllib.request
import zipfile

import websocket
from PIL import Image

from harness.reader_session import SKIP, end_process
from harness.waiting import poll, wait_until
CHROMIUM = "/usr/bin/chromium"
VIEW = (1024, 768)

# Recorded before any script of the page runs: what the program hands the
# page's player, sample for sample. The program posts the player its music
# as messages of 16-bit frames; each is copied here before it is handed
# over (the message takes the frames with it).
AUDIO_TAP = r"""
(function () {
  const tap = window.quorvelTap = { left: [], right: [], rate: 0 };
  const Context = window.AudioContext;
  window.AudioContext = function () {
    const context = new Context(...arguments);
    tap.rate = context.sampleRate;
    return context;
  };
  window.AudioContext.prototype = Context.prototype;
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (message) {
    if (message && message.music instanceof Int16Array) {
      const music = message.music;
      for (let i = 0; i < music.length; i += 2) {
        tap.left.push(music[i]);
        tap.right.push(music[i + 1]);
      }
    }
    return post.apply(this, arguments);
  };
})();
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


SITE_FILES = ["index.html", "quorvel.js", "quorvel.wasm", "magazine.zip"]


def web_test_folder(web_build, name):
    """A fresh folder `name` in the web build for one test's files: `site/`
    holding the page, the program and the demo magazine as a web host would,
    and `magazine/`, the same magazine unpacked for the headless backend.
    Returns (folder, site, magazine); the magazine's path ends in a slash."""
    folder = os.path.abspath(os.path.join(web_build, name))
    shutil.rmtree(folder, ignore_errors=True)
    site = os.path.join(folder, "site")
    os.makedirs(site)
    for file in SITE_FILES:
        shutil.copy(os.path.join(web_build, file), site)
    magazine = os.path.join(folder, "magazine") + "/"
    with zipfile.ZipFile(os.path.join(site, "magazine.zip")) as archive:
        archive.extractall(magazine)
    return folder, site, magazine


class BrowserSession:
    """A static server on `folder` and a headless Chromium, for one test."""

    def __init__(self, folder, tap_audio=False, view=VIEW):
        if not os.path.exists(CHROMIUM):
            raise SystemExit(SKIP)
        self.folder = folder
        self.tap_audio = tap_audio
        self.view = view
        self.tmp = tempfile.mkdtemp(prefix="quorvel-web-")
        self.server = None
        self.browser = None
        self.ws = None
        self.ids = itertools.count(1)
        self.console = []
        self.page_url = None

    def __enter__(self):
        try:
            port = free_port()
            self.server = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1",
                                            str(port)], cwd=self.folder, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
            self.base = "http://127.0.0.1:%d/" % port
            self._wait_for(lambda: self._reachable(self.base), "the web server")
            debug_port = free_port()
            self.browser = subprocess.Popen(
                [CHROMIUM, "--headless=new", "--no-sandbox", "--remote-debugging-port=%d" % debug_port,
                 "--remote-allow-origins=*", "--user-data-dir=" + os.path.join(self.tmp, "profile"),
                 "--window-size=%d,%d" % self.view, "--hide-scrollbars", "--mute-audio",
                 "--no-first-run", "--no-default-browser-check", "about:blank"],
                stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.tmp, "chromium.log"), "w"))
            targets = []

            def page_target():
                targets[:] = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json" % debug_port, timeout=5))
                return any(t["type"] == "page" for t in targets)
            self._wait_for(page_target, "Chromium's DevTools")
            target = next(t for t in targets if t["type"] == "page")
            self.ws = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=60, suppress_origin=True)
            self.call("Runtime.enable")
            self.call("Page.enable")
            self.call("Emulation.setDeviceMetricsOverride", width=self.view[0], height=self.view[1],
                      deviceScaleFactor=1, mobile=False)
            if self.tap_audio:
                self.call("Page.addScriptToEvaluateOnNewDocument", source=AUDIO_TAP)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def emulate_screen(self, width, height, ratio, touch):
        """The page at width x height CSS pixels on a screen of that device
        pixel ratio, a phone's or tablet's where it is touched. Every screen
        may be touched (laptops have touch screens too)."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                  mobile=touch)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def __exit__(self, *exc):
        if self.ws is not None:
            self.ws.close()
        for process in (self.browser, self.server):
            end_process(process)
        shutil.rmtree(self.tmp, ignore_errors=True)

    @staticmethod
    def _reachable(url):
        try:
            urllib.request.urlopen(url, timeout=2)
            return True
        except OSError:
            return False

    @staticmethod
    def _wait_for(condition, what, seconds=30):
        wait_until(condition, what, seconds, interval=0.2, ignoring=OSError)

    # --- the protocol -------------------------------------------------------
    def call(self, method, **params):
        call_id = next(self.ids)
        self.ws.send(json.dumps({"id": call_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
                self.console.append(text)
            if message.get("id") == call_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def open(self, page="index.html"):
        self.page_url = self.base + page
        self.call("Page.navigate", url=self.page_url)

    def message(self):
        """The page's notice, when it shows one; None while the reader runs."""
        return self.evaluate("(function(){const n=document.getElementById('notice');"
                             "return n && n.style.display !== 'none' ? document.getElementById('message')"
                             ".textContent : null;})()")

    def wait_for_message(self, wanted, seconds=60):
        """Waits until the notice says something `wanted` accepts; returns it."""
        said = []

        def accepted():
            said[:] = [self.message()]
            return said[0] is not None and wanted(said[0])
        wait_until(accepted, "the page to say what was awaited", seconds, interval=0.2,
                   details=lambda: "; it said %r" % said[0])
        return said[0]

    def wait_for_value(self, expression, seconds=60):
        """Waits until `expression` is true in the page (which may not be
        there yet); returns its value."""
        return wait_until(lambda: self.evaluate(expression), expression, seconds, ignoring=RuntimeError)

    # --- input, as a user's -------------------------------------------------
    def _mouse(self, kind, x, y, button="none", clicks=0):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=clicks,
                  buttons=1 if kind == "mousePressed" else 0)

    def move(self, x, y):
        self._mouse("mouseMoved", x, y)

    def click(self, x, y):
        self.move(x, y)
        self._mouse("mousePressed", x, y, "left", 1)
        self._mouse("mouseReleased", x, y, "left", 1)

    # A press held while it moves: the mouse's left button, or one finger.
    def _touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=[{"x": x, "y": y, "id": 1} for x, y in points])

    def press(self, x, y, finger=False):
        if finger:
            self._touch("touchStart", [(x, y)])
        else:
            self.move(x, y)
            self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1,
                      clickCount=1)

    def move_pressed(self, x, y, finger=False):
        if finger:
            self._touch("touchMove", [(x, y)])
        else:
            self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, buttons=1)

    def release(self, x, y, finger=False):
        if finger:
            self._touch("touchEnd", [])
        else:
            self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", buttons=0,
                      clickCount=1)

    def tap(self, x, y):
        self.press(x, y, True)
        self.release(x, y, True)

    def wheel(self, x, y, notches):
        """Notches toward the user (down) when positive, as Chromium's 100 pixels each."""
        self.call("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0, deltaY=100 * notches)

    def key(self, code, key):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, windowsVirtualKeyCode=code, nativeVirtualKeyCode=code,
                      key=key, code=key)

    def act(self, action):
        """One action of the headless screenshot tool's scripts."""
        kind, where = action.split(":")
        if kind == "key":
            code = int(where)
            self.key(code, {33: "PageUp", 34: "PageDown", 38: "ArrowUp", 40: "ArrowDown"}.get(code, ""))
            return
        if kind == "wheel":
            self.wheel(VIEW[0] // 2, VIEW[1] // 2, -int(where) // 120)
            return
        x, y = (int(v) for v in where.split(","))
        if kind == "click":
            self.click(x, y)
        else:
            self.move(x, y)

    def screenshot(self, path=None):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return Image.open(io.BytesIO(data)).convert("RGB")

    def recorded_audio(self, at_least_seconds=0, seconds=20):
        """What the page played so far, as (rate, [(left, right), ...]); with
        `at_least_seconds`, once that much is recorded or `seconds` have
        passed (a browser may start its sound a while after the click, and
        the page hands it music a quarter of a second at a time)."""
        if at_least_seconds:
            poll(lambda: self.evaluate("quorvelTap.rate > 0 && quorvelTap.left.length >= %g * quorvelTap.rate"
                                       % at_least_seconds), seconds, 0.3)
        tap = self.evaluate("({rate: quorvelTap.rate, left: quorvelTap.left, right: quorvelTap.right})")
        return tap["rate"], list(zip(tap["left"], tap["right"]))
