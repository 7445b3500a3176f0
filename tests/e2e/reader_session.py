"""Drives the real reader in a real X server (Xvfb) with xdotool, and reads
what it shows back from screenshots. Shared by the end-to-end tests."""

import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image

SKIP = 77  # CTest's code for a test that could not run here


class ReaderSession:
    def __init__(self, program, folder, screen="1024x768x24"):
        self.program = os.path.abspath(program)
        self.folder = folder
        self.screen = screen
        self.display = None
        self.xvfb = None
        self.reader = None
        self.tmp = tempfile.mkdtemp(prefix="quorvel-e2e-")
        self.audio_file = os.path.join(self.tmp, "audio.raw")

    def __enter__(self):
        for tool in ("Xvfb", "xdotool", "xwininfo", "import"):
            if shutil.which(tool) is None:
                raise SystemExit(SKIP)
        # Xvfb picks a free display itself and writes its number to the pipe,
        # so that tests running at the same time never share a server.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                                      "-nolisten", "tcp"], pass_fds=[write_end],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="disk",
                        SDL_DISKAUDIOFILE=self.audio_file)
        self._wait_for(lambda: subprocess.run(["xdotool", "getmouselocation"], env=self.env,
                                              capture_output=True).returncode == 0, "the X server")
        return self

    def start(self):
        self.reader = subprocess.Popen([self.program], cwd=self.folder, env=self.env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self._wait_for(lambda: self.window_id() is not None, "the reader's window")
        time.sleep(1.0)  # let it draw its first frame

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

    def key(self, name):
        subprocess.run(["xdotool", "key", name], env=self.env, check=True)
        time.sleep(0.5)

    def wait_exit(self, seconds=10):
        try:
            return self.reader.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def _wait_for(self, condition, what, seconds=20):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if condition():
                return
            if self.reader is not None and self.reader.poll() is not None:
                raise AssertionError("the reader ended early: %s" % self.reader.stderr.read().decode())
            time.sleep(0.2)
        raise AssertionError("timed out waiting for " + what)

    def __exit__(self, *exc):
        if self.reader is not None and self.reader.poll() is None:
            self.reader.kill()
            self.reader.wait()
        if self.xvfb is not None:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)


def close_enough(a, b, tolerance=0):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))
