"""Drives the web reader in Debian's Firefox ESR, headless, over WebDriver
BiDi: the same small interface as the Chromium session (a static server on
127.0.0.1, a page opened at a viewport's size, mouse, key and wheel input as
a user's, screenshots, the page's text and console, the audio tap), so that
a test can take the engine as a parameter.

Firefox's --remote-debugging-port serves BiDi on ws://127.0.0.1:PORT/session;
it is spoken here directly with python3-websocket, as Debian has no
geckodriver."""

import base64
import io
import itertools
import json
import os
import subprocess
import tempfile

import websocket
from PIL import Image

from harness.browser_session import AUDIO_TAP, SKIP, VIEW, BrowserSession, free_port
from harness.sound_server import SoundServer


FIREFOX = "/usr/bin/firefox-esr"

# A profile that starts straight into the page: no first-run pages, no
# update or telemetry traffic, no default-browser question. The autoplay
# policy is Firefox's own: the page's sound starts at the reader's click.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.aboutwelcome.enabled": False,
    "startup.homepage_welcome_url": "about:blank",
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "extensions.update.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.region.network.url": "",
    "browser.search.update": False,
    # Nothing is heard, as Chromium's --mute-audio; the page still plays.
    "media.volume_scale": "0.0",
}

# WebDriver's code points for the keys the tests press, by the DOM's key name.
KEYS = {"Enter": "\ue007", "Escape": "\ue00c", "PageUp": "\ue00e", "PageDown": "\ue00f", "End": "\ue010",
        "Home": "\ue011", "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015"}


class FirefoxSession(BrowserSession):
    """A static server on `folder`, a sound server and a headless Firefox,
    for one test."""

    def __init__(self, folder, tap_audio=False, view=VIEW):
        if not os.path.exists(FIREFOX):
            raise SystemExit(SKIP)
        self.folder = folder
        self.tap_audio = tap_audio
        self.view = view
        self.tmp = tempfile.mkdtemp(prefix="quorvel-firefox-")
        self.server = None
        self.browser = None
        self.ws = None
        self.context = None
        self.sound = None
        self.ids = itertools.count(1)
        self.console = []
        self.page_url = None

    def __enter__(self):
        try:
            self._serve()
            # Firefox's audio runs on the sound device's clock: with none, an
            # AudioContext stays suspended and its resume() never settles.
            # A private sound server with a null sink is the device, as a
            # desktop's would be.
            self.sound = SoundServer(["speakers"]).__enter__()
            profile = os.path.join(self.tmp, "profile")
            os.makedirs(profile)
            with open(os.path.join(profile, "user.js"), "w") as f:
                for name, value in PREFERENCES.items():
                    f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
            debug_port = free_port()
            self.browser = subprocess.Popen(
                [FIREFOX, "--headless", "--no-remote", "--profile", profile,
                 "--remote-debugging-port", str(debug_port), "--window-size=%d,%d" % self.view, "about:blank"],
                stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.tmp, "firefox.log"), "w"),
                env=dict(os.environ, **self.sound.client_env()))

            def connected():
                try:
                    self.ws = websocket.create_connection("ws://127.0.0.1:%d/session" % debug_port, timeout=60,
                                                          suppress_origin=True)
                    return True
                except (OSError, websocket.WebSocketException):
                    return False
            self._wait_for(connected, "Firefox's WebDriver BiDi", seconds=60)
            self.call("session.new", capabilities={})
            self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
            self.call("session.subscribe", events=["log.entryAdded"])
            self.call("browsingContext.setViewport", context=self.context,
                      viewport={"width": self.view[0], "height": self.view[1]}, devicePixelRatio=1)
            if self.tap_audio:
                self.add_script_before_page(AUDIO_TAP)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _serve(self):
        port = free_port()
        self.server = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", str(port)],
                                       cwd=self.folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d/" % port
        self._wait_for(lambda: self._reachable(self.base), "the web server")

    def __exit__(self, *exc):
        # Firefox ends with its content processes when asked to close.
        if self.ws is not None and self.context is not None:
            try:
                self.call("browser.close")
            except (OSError, RuntimeError, websocket.WebSocketException):
                pass
            try:
                self.browser.wait(timeout=20)
            except subprocess.TimeoutExpired:
                pass
        super().__exit__(*exc)
        if self.sound is not None:
            self.sound.__exit__(None, None, None)

    # --- the protocol -------------------------------------------------------
    def call(self, method, **params):
        call_id = next(self.ids)
        self.ws.send(json.dumps({"id": call_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "log.entryAdded":
                entry = message["params"]
                # Console calls, as Chromium's session records, and the
                # page's uncaught errors.
                if entry.get("type") == "console" or entry.get("level") == "error":
                    self.console.append(entry.get("text") or "")
            if message.get("id") == call_id:
                if message.get("type") == "error":
                    raise RuntimeError("%s: %s: %s" % (method, message.get("error"), message.get("message")))
                return message.get("result", {})

    def emulate_screen(self, width, height, ratio, touch):
        """The page at width x height CSS pixels on a screen of that device
        pixel ratio. Touched or not, the screen stays a desktop's to the page
        (no touch points, a fine pointer): WebDriver BiDi has no touch
        emulation; the finger's input reaches it all the same."""
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=ratio)

    def add_script_before_page(self, source):
        """Runs `source` in every page before any script of its own."""
        self.call("script.addPreloadScript", functionDeclaration="() => {%s}" % source)

    def evaluate(self, expression):
        # The value comes back as JSON, as Chromium's returnByValue gives it.
        wrapped = ("(async () => { const value = await (%s);"
                   " return value === undefined ? 'null' : JSON.stringify(value); })()" % expression)
        result = self.call("script.evaluate", expression=wrapped, target={"context": self.context},
                           awaitPromise=True, resultOwnership="none")
        if result.get("type") == "exception":
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"].get("text")))
        return json.loads(result["result"]["value"])

    def open(self, page="index.html"):
        self.page_url = self.base + page
        self.call("browsingContext.navigate", context=self.context, url=self.page_url, wait="none")

    # --- input, as a user's -------------------------------------------------
    def _perform(self, source):
        self.call("input.performActions", context=self.context, actions=[source])

    def _pointer(self, actions):
        self._perform({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": actions})

    # A pointer goes to fractions of a CSS pixel, as on a dense screen the
    # frame's pixels lie there.
    def move(self, x, y):
        self._pointer([{"type": "pointerMove", "x": x, "y": y}])

    def click(self, x, y):
        """A click as the user's: Firefox takes it as the gesture that lets
        the page's sound start, as Chromium does the DevTools protocol's."""
        self._pointer([{"type": "pointerMove", "x": x, "y": y},
                       {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}])

    # A press held while it moves: the mouse's left button, or one finger
    # (WebDriver's touch pointer, which Firefox gives the page as touch and
    # pointer events of the pointer type "touch").
    def _held(self, finger, actions):
        if finger:
            self._perform({"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
                           "actions": actions})
        else:
            self._pointer(actions)

    def press(self, x, y, finger=False):
        self._held(finger, [{"type": "pointerMove", "x": x, "y": y}, {"type": "pointerDown", "button": 0}])

    def move_pressed(self, x, y, finger=False):
        self._held(finger, [{"type": "pointerMove", "x": x, "y": y}])

    def release(self, x, y, finger=False):
        self._held(finger, [{"type": "pointerUp", "button": 0}])

    def wheel(self, x, y, notches):
        """Notches toward the user (down) when positive, 100 pixels each."""
        self._perform({"type": "wheel", "id": "wheel",
                       "actions": [{"type": "scroll", "x": int(x), "y": int(y), "deltaX": 0, "deltaY": 100 * notches}]})

    def key(self, code, key):
        """Presses and releases `key`, by the DOM's name (WebDriver gives the
        key code that goes with it; `code` is Chromium's)."""
        value = KEYS.get(key, key if len(key) == 1 else None)
        if value is None:
            raise ValueError("WebDriver has no key %r" % key)
        self._perform({"type": "key", "id": "keyboard",
                       "actions": [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]})

    def screenshot(self, path=None):
        data = base64.b64decode(self.call("browsingContext.captureScreenshot", context=self.context,
                                          origin="viewport")["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return Image.open(io.BytesIO(data)).convert("RGB")
