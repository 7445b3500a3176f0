"""Drives the real reader in a real X server (Xvfb) with xdotool, and reads
what it shows back from screenshots. Shared by the end-to-end tests."""

import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time

from PIL import Image

from harness.waiting import wait_until

SKIP = 77  # CTest's code for a test that could not run here


class ReaderSession:
    """screen: the X screen's size. skin_mode: offer a 1024 x 768 mode besides
    the screen's own, so that the reader really switches. window_manager: run
    a real window manager (openbox), as a desktop has."""

    def __init__(self, program, folder, screen="1024x768x24", skin_mode=False, window_manager=False):
        self.program = os.path.abspath(program)
        self.folder = folder
        self.screen = screen
        self.skin_mode = skin_mode
        self.window_manager = window_manager
        self.wm = None
        self.display = None
        self.xvfb = None
        self.server_log = None
        self.reader = None
        self.tmp = tempfile.mkdtemp(prefix="quorvel-e2e-")
        self.audio_file = os.path.join(self.tmp, "audio.raw")

    def __enter__(self):
        tools = ["Xvfb", "xauth", "xdotool", "xwininfo", "import"]
        tools += ["xrandr"] if self.skin_mode else []
        tools += ["openbox", "wmctrl", "xprop"] if self.window_manager else []
        for tool in tools:
            if shutil.which(tool) is None:
                raise SystemExit(SKIP)
        try:
            self._start_server()
            self._wait_for(lambda: subprocess.run(["xdotool", "getmouselocation"], env=self.env,
                                                  capture_output=True).returncode == 0, "the X server")
            if self.skin_mode:
                self._x(["xrandr", "--newmode", "1024x768_60", "65.00", "1024", "1048", "1184", "1344",
                         "768", "771", "777", "806", "-hsync", "-vsync"])
                self._x(["xrandr", "--addmode", "screen", "1024x768_60"])
            if self.window_manager:
                self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
                self._wait_for(lambda: subprocess.run(["wmctrl", "-m"], env=self.env,
                                                      capture_output=True).returncode == 0, "the window manager")
        except BaseException:
            self.__exit__(None, None, None)
            raise
        print("X server %s (process %d)" % (self.display, self.xvfb.pid), flush=True)
        return self

    def _start_server(self):
        # Only clients holding this cookie may connect, so the reader and the
        # probes can only ever talk to the server started here.
        cookie = os.urandom(16).hex()
        server_auth = os.path.join(self.tmp, "server.xauth")
        subprocess.run(["xauth", "-q", "-f", server_auth, "add", ":0", ".", cookie], check=True,
                       capture_output=True)
        # Xvfb picks a free display itself and writes its number to the pipe,
        # so that tests running at the same time never share a server.
        # -noreset: by default the server resets whenever its last client
        # leaves, and a client that connects during that reset is refused;
        # the probes below come and go while the reader connects.
        read_end, write_end = os.pipe()
        self.server_log = open(os.path.join(self.tmp, "xvfb.log"), "w+")
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                                      "-nolisten", "tcp", "-noreset", "-auth", server_auth],
                                     pass_fds=[write_end], stdout=self.server_log, stderr=subprocess.STDOUT)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start:\n" + self.server_output())
        self.display = ":" + number
        self._check_server_is_ours(number)
        client_auth = os.path.join(self.tmp, "client.xauth")
        subprocess.run(["xauth", "-q", "-f", client_auth, "add", self.display, ".", cookie], check=True,
                       capture_output=True)
        self.env = dict(os.environ, DISPLAY=self.display, XAUTHORITY=client_auth, SDL_AUDIODRIVER="disk",
                        SDL_DISKAUDIOFILE=self.audio_file)

    def _check_server_is_ours(self, number):
        # Clients reach a local display through this abstract socket first;
        # the process answering there must be the server started here.
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect("\0/tmp/.X11-unix/X" + number)
            pid, _, _ = struct.unpack("3i", probe.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED,
                                                             struct.calcsize("3i")))
        finally:
            probe.close()
        if pid != self.xvfb.pid:
            raise AssertionError("display %s is served by process %d, not by the Xvfb started here (%d)"
                                 % (self.display, pid, self.xvfb.pid))

    def server_output(self):
        self.server_log.flush()
        self.server_log.seek(0)
        return self.server_log.read()

    def start(self, *options):
        self.reader = subprocess.Popen([self.program, *options], cwd=self.folder, env=self.env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self._wait_for(lambda: self.window_id() is not None, "the reader's window")
        time.sleep(1.0)  # let it draw its first frame

    def _x(self, command):
        return subprocess.run(command, env=self.env, check=True, capture_output=True, text=True).stdout

    def screen_size(self):
        """The screen's current size, as XRandR reports it."""
        for line in self._x(["xrandr"]).splitlines():
            if "current" in line:
                current = line.split("current")[1].split(",")[0].split("x")
                return int(current[0]), int(current[1])
        raise AssertionError("xrandr reported no current size")

    def windows(self):
        """The reader's shown windows (the main window and any message box),
        as {id: (left, top, width, height)} on the screen."""
        out = {}
        # A window that goes while xwininfo walks the tree makes it fail: ask again.
        for _ in range(5):
            listed = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env, capture_output=True, text=True)
            if listed.returncode == 0:
                break
        tree = listed.stdout
        for line in tree.splitlines():
            # 0x400008 "Quorvel": ("quorvel" "quorvel")  1024x768+0+0  +0+0
            parts = line.split()
            if len(parts) < 4 or parts[1] != '"Quorvel":':
                continue
            wid = int(parts[0], 16)
            size = parts[-2].split("+")[0].split("x")
            absolute = parts[-1].lstrip("+").replace("-", "+-").split("+")
            state = subprocess.run(["xwininfo", "-id", hex(wid)], env=self.env, capture_output=True, text=True)
            if "IsViewable" not in state.stdout:
                continue
            out[wid] = (int(absolute[0]), int(absolute[-1]), int(size[0]), int(size[1]))
        return out

    def wait_for(self, condition, what, seconds=20):
        self._wait_for(condition, what, seconds)

    def window_id(self):
        info = self._window_info()
        return info.get("Window id") if info else None

    def geometry(self):
        info = self._window_info()
        return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]), int(info["Width"]),
                int(info["Height"]))

    def _window_info(self):
        # xwininfo finds the window by its title, which is the application's.
        out = subprocess.run(["xwininfo", "-name", "Quorvel"], env=self.env, capture_output=True, text=True)
        if out.returncode != 0:
            return None
        info = {}
        for line in out.stdout.splitlines():
            if "Window id:" in line:
                info["Window id"] = line.split("Window id:")[1].split()[0]
                continue
            key, sep, value = line.strip().partition(":")
            if sep:
                info[key.strip()] = value.strip().split()[0] if value.strip() else ""
        return info

    def screenshot(self, name="shot.png"):
        path = os.path.join(self.tmp, name)
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)
        return Image.open(path).convert("RGB")

    def move(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=self.env, check=True)
        time.sleep(0.4)

    def click(self, x, y):
        self.move(x, y)
        subprocess.run(["xdotool", "click", "1"], env=self.env, check=True)
        time.sleep(0.6)

    def press_at(self, x, y):
        """A click at (x, y) timed for a recording: the pointer is moved there
        first, and the moment before xdotool starts is returned, so that
        xdotool's own start-up (a few milliseconds) counts against the reader."""
        self.move(x, y)
        when = time.monotonic()
        subprocess.run(["xdotool", "click", "1"], env=self.env, check=True)
        return when

    def act(self, action):
        """One pointer action of the headless screenshot tool's scripts
        ("move:X,Y", "click:X,Y")."""
        kind, where = action.split(":")
        x, y = (int(v) for v in where.split(","))
        if kind == "click":
            self.click(x, y)
        else:
            self.move(x, y)

    def key(self, name):
        subprocess.run(["xdotool", "key", name], env=self.env, check=True)
        time.sleep(0.5)

    def wait_exit(self, seconds=10):
        try:
            return self.reader.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def _wait_for(self, condition, what, seconds=20):
        wait_until(condition, "%s on %s" % (what, self.display), seconds, interval=0.2, watch=self._check_running,
                   details=lambda: "; X server output:\n" + self.server_output())

    def _check_running(self):
        if self.xvfb.poll() is not None:
            raise AssertionError("the X server %s ended (status %d):\n%s"
                                 % (self.display, self.xvfb.returncode, self.server_output()))
        if self.reader is not None and self.reader.poll() is not None:
            raise AssertionError("the reader ended early on %s: %s\nX server output:\n%s"
                                 % (self.display, self.reader.stderr.read().decode(), self.server_output()))

    def check_alive(self, step, windows=None):
        """The reader still runs after `step`, showing `windows` windows
        (its own and any box) when that is given."""
        assert self.reader.poll() is None, "%s: the reader ended: %s" % (step, self.reader.stderr.read().decode())
        if windows is not None:
            shown = len(self.windows())
            assert shown == windows, "%s: %s" % (step, "a box opened" if shown > windows else "%d windows" % shown)

    def __exit__(self, *exc):
        if self.reader is not None and self.reader.poll() is None:
            self.reader.kill()
            self.reader.wait()
        if self.wm is not None:
            self.wm.terminate()
            self.wm.wait()
        if self.xvfb is not None:
            self.xvfb.terminate()
            self.xvfb.wait()
        if self.server_log is not None:
            self.server_log.close()
        shutil.rmtree(self.tmp, ignore_errors=True)


def end_process(process, seconds=10):
    """Asks a helper process (a server, a browser) to end, and kills it when
    it has not within `seconds`."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def close_enough(a, b, tolerance=0):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))
