"""A PulseAudio sound server of our own for the reader to play on, as a
desktop has one: Debian's pulseaudio, started without its configuration (-n),
in a runtime folder of its own, with null sinks as the sound devices, and
ended by its process id. Its sinks can be taken away and given back while the
reader plays, and their monitors recorded with parec.

    with SoundServer(["first", "second"]) as server:
        reader = subprocess.Popen([...], env=dict(os.environ, **server.client_env()))
        recording = server.record("second")
        server.remove_sink("first")

Used by the end-to-end tests and by the benchmark that measures the reader's
processor time on a real sound server."""

import os
import shutil
import subprocess
import tempfile
import threading
import time

import numpy as np

from harness.reader_session import SKIP, end_process
from harness.sound_matching import CHANNELS, RATE, frames_of, read_frames
from harness.waiting import wait_until


class SoundServer:
    """sinks: the names of the null sinks to start with; the first is the
    default device."""

    def __init__(self, sinks):
        self.initial_sinks = list(sinks)
        self.tmp = tempfile.mkdtemp(prefix="quorvel-pulse-")
        self.runtime = os.path.join(self.tmp, "runtime")
        self.socket = os.path.join(self.runtime, "native")
        self.log_path = os.path.join(self.tmp, "pulseaudio.log")
        self.daemon = None
        self.sink_modules = {}
        self.recordings = []

    def __enter__(self):
        for tool in ("pulseaudio", "pactl", "parec"):
            if shutil.which(tool) is None:
                raise SystemExit(SKIP)
        os.makedirs(self.runtime, mode=0o700)
        # A client that finds no server would start one of its own; ours must
        # be the only one the reader and the tools reach.
        self.client_config = os.path.join(self.tmp, "client.conf")
        with open(self.client_config, "w") as f:
            f.write("autospawn = no\n")
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        # Its own home, runtime and state folders, so that it neither reads
        # nor leaves anything of the user's, nor meets another server. No
        # display: it would try to start a D-Bus session through it.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(HOME=self.tmp, XDG_RUNTIME_DIR=self.runtime, XDG_CONFIG_HOME=os.path.join(self.tmp, "config"),
                   PULSE_RUNTIME_PATH=os.path.join(self.runtime, "pulse"),
                   PULSE_STATE_PATH=os.path.join(self.tmp, "state"))
        # -n: none of the system's configuration (no hardware detection, no
        # modules of its own); --exit-idle-time=-1: it stays while no client
        # is connected; --daemonize=no: the process started here is the
        # server, so its id ends it.
        command = ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                   "--log-target=file:" + self.log_path,
                   "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + self.socket]
        self.daemon = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.STDOUT)
        self._wait_for(lambda: subprocess.run(["pactl", "info"], env=self._tool_env(),
                                              capture_output=True).returncode == 0, "the sound server")
        self.sink_modules = {}
        for name in self.initial_sinks:
            self.add_sink(name)
        self.pactl("set-default-sink", self.initial_sinks[0])
        print("sound server %s (process %d), sinks %s" % (self.socket, self.daemon.pid, ", ".join(self.initial_sinks)),
              flush=True)

    def crash(self):
        """The server dies at once (killed), as a crashed desktop server does;
        its clients are cut off and its recordings end."""
        self.daemon.kill()
        self.daemon.wait()
        for recording in self.recordings:
            recording.stop()

    def start_again(self):
        """A new server on the same socket, with the sinks it started with, as
        a desktop's session starts its server again."""
        self._start()

    def client_env(self):
        """What a client's environment needs to play on this server only."""
        return {"PULSE_SERVER": "unix:" + self.socket, "PULSE_CLIENTCONFIG": self.client_config}

    def _tool_env(self):
        return dict(os.environ, **self.client_env())

    def pactl(self, *args):
        out = subprocess.run(["pactl", *args], env=self._tool_env(), capture_output=True, text=True, timeout=30)
        if out.returncode != 0:
            raise AssertionError("pactl %s: %s%s" % (" ".join(args), out.stderr, self.log()))
        return out.stdout

    def add_sink(self, name):
        """A null sink: a device that plays at real-time pace into its monitor."""
        module = self.pactl("load-module", "module-null-sink", "sink_name=" + name, "rate=%d" % RATE).strip()
        self.sink_modules[name] = module
        return module

    def remove_sink(self, name):
        """The sink goes away, as an unplugged device does."""
        self.pactl("unload-module", self.sink_modules.pop(name))

    def sinks(self):
        return [line.split("\t")[1] for line in self.pactl("list", "short", "sinks").splitlines() if line]

    def sink_inputs(self):
        """The playing streams, as {index: sink name}."""
        names = {line.split("\t")[0]: line.split("\t")[1]
                 for line in self.pactl("list", "short", "sinks").splitlines() if line}
        return {line.split("\t")[0]: names.get(line.split("\t")[1])
                for line in self.pactl("list", "short", "sink-inputs").splitlines() if line}

    def record(self, sink):
        """Starts recording what `sink` plays, from its monitor, as raw 16-bit
        stereo; the Recording gives the samples once stopped."""
        recording = Recording(sink, os.path.join(self.tmp, "%s-%d.raw" % (sink, len(self.recordings))),
                              self._tool_env())
        self.recordings.append(recording)
        return recording

    def log(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return "\nsound server log:\n" + f.read()[-4000:]
        except OSError:
            return ""

    def _wait_for(self, condition, what, seconds=20):
        wait_until(condition, what, seconds, watch=self._check_running, details=self.log)

    def _check_running(self):
        if self.daemon.poll() is not None:
            raise AssertionError("the sound server ended (status %d)%s" % (self.daemon.returncode, self.log()))

    def __exit__(self, *exc):
        for recording in self.recordings:
            recording.stop()
        end_process(self.daemon)
        shutil.rmtree(self.tmp, ignore_errors=True)


class Recording:
    """parec on a sink's monitor, writing to a file. Stop it before the sink
    goes: the server moves it to another sink's monitor, if there is one."""

    def __init__(self, sink, path, env):
        self.path = path
        self.started = time.time()
        self.process = subprocess.Popen(
            ["parec", "--device=%s.monitor" % sink, "--format=s16le", "--channels=%d" % CHANNELS,
             "--rate=%d" % RATE, "--raw", "--latency-msec=20", path],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()

    def frames(self):
        """What was recorded, as an array of (left, right) frames."""
        return read_frames(self.path)


# What a TimedRecording asks of the sink's monitor. A null sink mixes this
# far ahead of the clock (the least latency any of its streams asks for), and
# its monitor hands each mix to the recording at once: frames the sink takes
# back when a stream is corked are in the recording all the same, and frames
# it mixes at once, in place of what it had mixed ahead, when a stream starts
# or is uncorked are missing from it. Where a stream stops or starts, the
# recording is off by up to this long either way; elsewhere it is exact.
MONITOR_LATENCY_MS = 5


class TimedRecording:
    """parec on a sink's monitor, its samples put on the monotonic clock: a
    block handed over at time t holds samples played by t, so the least of
    (arrival - its last sample's place) over all blocks is when the first
    sample was played, to within the smallest delivery delay."""

    def __init__(self, server, sink, latency_ms=MONITOR_LATENCY_MS):
        self.process = subprocess.Popen(
            ["parec", "--device=%s.monitor" % sink, "--format=s16le", "--channels=%d" % CHANNELS,
             "--rate=%d" % RATE, "--raw", "--latency-msec=%d" % latency_ms],
            env=dict(os.environ, **server.client_env()), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        self.chunks = []
        self.origin = float("inf")
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        received = 0
        while True:
            data = os.read(self.process.stdout.fileno(), 65536)
            if not data:
                return
            now = time.monotonic()
            self.chunks.append(data)
            received += len(data)
            self.origin = min(self.origin, now - received / (2 * CHANNELS) / RATE)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()
        self.reader.join()

    def frames(self):
        return frames_of(np.frombuffer(b"".join(self.chunks), dtype="<i2"))

    def frame_at(self, when):
        return int(round((when - self.origin) * RATE))
