"""The real reader on a Wayland desktop: Debian's Weston on its headless
backend, drawing with its CPU renderer so that its screenshooter can read the
screen back, with XWayland for X clients. The reader runs either as a
Wayland client of its own or as an X client through XWayland.

Weston's headless backend has no input devices, so a Wayland client gets no
input here, and XWayland has no pointer: XTest's fake input (xdotool's)
crashes it. An X client is clicked with events sent to its window instead
(x_send_click)."""

import glob
import os
import shutil
import subprocess
import time

from PIL import Image

from harness.reader_session import SKIP, ReaderSession, end_process


class WestonSession(ReaderSession):
    """output: the size of Weston's one output, which no client can change."""

    def __init__(self, program, folder, click_tool, output=(1280, 1024)):
        super().__init__(program, folder)
        self.click_tool = click_tool
        self.output = output
        self.weston = None
        self.weston_errors = None
        self.keeper = None

    def __enter__(self):
        for tool in ["weston", "weston-screenshooter", "Xwayland", "xwininfo", "xrandr", "xprop"]:
            if shutil.which(tool) is None:
                raise SystemExit(SKIP)
        try:
            self._start_server()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        print("Weston %s with XWayland on %s (process %d)" % (self.socket, self.display, self.weston.pid), flush=True)
        return self

    def _start_server(self):
        runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.socket = "wayland-quorvel"
        self.log_path = os.path.join(self.tmp, "weston.log")
        # XWayland listens in the system's folder of X sockets, as every X
        # server does; a machine without any X server yet may lack it.
        if not os.path.isdir("/tmp/.X11-unix"):
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET")}
        env["XDG_RUNTIME_DIR"] = runtime
        # --use-pixman: the headless backend draws nothing by default, and an
        # output that is not drawn cannot be shot. --debug: Weston grants its
        # screenshooter only to clients it started itself, or to any when
        # debugging. No weston.ini: the desktop shell as it comes.
        # Its error output carries XWayland's, crashes included.
        self.weston_errors = open(os.path.join(self.tmp, "weston.err"), "w+")
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--width=%d" % self.output[0],
             "--height=%d" % self.output[1], "--xwayland", "--socket=" + self.socket, "--no-config", "--debug",
             "--log=" + self.log_path],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self.weston_errors)
        self.xvfb = self.weston  # what the base class watches while it waits
        # XWayland's display is the first one free, which Weston names in its log.
        self._wait_for(lambda: self._xwayland_display() is not None, "XWayland's display")
        self.display = self._xwayland_display()
        self.wayland_env = dict(env, WAYLAND_DISPLAY=self.socket, SDL_AUDIODRIVER="disk",
                                SDL_DISKAUDIOFILE=self.audio_file)
        self.env = dict(self.wayland_env, DISPLAY=self.display)
        # Weston starts XWayland on the first X client and ends it when the
        # last one leaves; one client kept connected keeps it up, so that
        # the probes' comings and goings never meet a server that is ending.
        self._wait_for(lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                              capture_output=True).returncode == 0, "XWayland")
        self.keeper = subprocess.Popen(["xprop", "-root", "-spy", "_NET_ACTIVE_WINDOW"], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _xwayland_display(self):
        try:
            with open(self.log_path) as log:
                for line in log:
                    if "xserver listening on display" in line:
                        return line.split("display")[1].strip()
        except OSError:
            pass
        return None

    def server_output(self):
        out = ""
        try:
            with open(self.log_path, errors="replace") as log:
                out = log.read()[-4000:]
        except OSError:
            pass
        if self.weston_errors is not None:
            self.weston_errors.flush()
            self.weston_errors.seek(0)
            out += "\nerror output (XWayland's too):\n" + self.weston_errors.read()[-4000:]
        return out

    def start_native(self, *options):
        """The reader as a Wayland client: no X display to fall back on."""
        env = dict(self.wayland_env, SDL_VIDEODRIVER="wayland")
        self.reader = subprocess.Popen([self.program, *options], cwd=self.folder, env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def click(self, x, y):
        """A left click at (x, y) of the screen, sent to the reader's X window."""
        left, top, _, _ = self.geometry()
        subprocess.run([self.click_tool, self.window_id(), str(x - left), str(y - top)], env=self.env, check=True)
        time.sleep(0.6)

    def screenshot(self, name="shot.png"):
        """What Weston's output shows, at its size."""
        shots = os.path.join(self.tmp, "shots")
        shutil.rmtree(shots, ignore_errors=True)
        os.makedirs(shots)
        subprocess.run(["weston-screenshooter"], cwd=shots, env=self.wayland_env, check=True, timeout=30,
                       capture_output=True)
        made = glob.glob(os.path.join(shots, "*.png"))
        assert len(made) == 1, "the screenshooter wrote %s" % made
        path = os.path.join(self.tmp, name)
        shutil.move(made[0], path)
        return Image.open(path).convert("RGB")

    def __exit__(self, *exc):
        if self.reader is not None and self.reader.poll() is None:
            self.reader.kill()
            self.reader.wait()
        for process in (self.keeper, self.weston):
            end_process(process)
        if self.weston_errors is not None:
            self.weston_errors.close()
        self.xvfb = None
        self.server_log = None
        super().__exit__(*exc)
