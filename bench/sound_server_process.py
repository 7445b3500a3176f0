"""The real reader on a real sound server, measured from outside: a
PulseAudio of our own with one null sink (tests/harness/sound_server.py), the
reader under Xvfb on the demo magazine playing through it, and in the same
run openmpt123, libopenmpt's own player, playing the same module on the same
server with the jukebox's settings.

Prints one JSON object, on its last line:
- each process's share of one core over IDLE_SECONDS, with its threads'
  wake-ups a second: the reader playing,
  paused and stopped; openmpt123 playing; the sound server meanwhile; and
  the reader's threads by name (SDL names its audio thread);
- the time from a press of pause, stop, play and next to silence or sound,
  from a recording of the sink's monitor whose samples are put on the
  monotonic clock by when parec hands them over.

    sound_server_process.py <quorvel executable beside the demo magazine>
"""

import json
import os
import shutil
import subprocess
import sys
import time

import numpy as np

from harness.jukebox import playlist, render_as_the_jukebox
from harness.reader_session import ReaderSession
from harness.skin_points import middle
from harness.sound_matching import PIECE_SECONDS, RATE, heard, locate, loud
from harness.sound_server import SoundServer, TimedRecording
from harness.waiting import wait_until

IDLE_SECONDS = 10
PLAY_BUTTON = middle("play button")
PAUSE_BUTTON = middle("pause button")
STOP_BUTTON = middle("stop button")
NEXT_BUTTON = middle("next button")
RESTING_POINTER = (500, 400)  # over the page, away from every lit button
# Longer than the output keeps a silent device open (kCloseWhenSilentMs),
# with room for a busy machine.
DEVICE_RESTS_SECONDS = 2.5
# Shorter than that: the device is still open.
DEVICE_OPEN_SECONDS = 0.4
PLAY_SECONDS = 2.0
# SDL's device buffer (kDeviceBufferFrames, platform/sdl/sdl_audio_output.cpp),
# what the reader buffered before its own PulseAudio output.
READER_BUFFER_FRAMES = 2048
# Silence after a press is looked for up to this long before the next press:
# the recording's clock is placed to within a few milliseconds, and a press
# heard at once would otherwise lend its sound to the stretch before it.
CLOCK_GUARD = RATE // 50
# The start of a track is found in the recording by the first PIECE_SECONDS
# of what libopenmpt renders for it, from its first sound, found with at
# least this correlation.
LEAST_CORRELATION = 0.99


def thread_times(pid):
    """{thread id: (name, seconds on a processor, times switched out)} from
    the scheduler's nanosecond counts, finer than the process's clock ticks.
    A thread switched out is one that slept and woke again (or was
    preempted): the wake-ups a sound server's requests cost."""
    out = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                ns = int(f.read().split()[0])
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                name = f.read().strip()
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                switches = sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
        except OSError:
            continue  # the thread ended meanwhile
        out[tid] = (name, ns / 1e9, switches)
    return out


def process_ticks(pid):
    # utime and stime, including threads that have ended, in clock ticks.
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def shares(pids, seconds=IDLE_SECONDS):
    """{name: share of one core over `seconds`, with its threads' shares and
    wake-ups a second} of the processes `pids` names. A thread that ends
    meanwhile is missed by the nanosecond counts: the process's clock ticks,
    which keep it, then give the share."""
    before = {name: (thread_times(pid), process_ticks(pid)) for name, pid in pids.items()}
    start = time.monotonic()
    time.sleep(seconds)
    after = {name: (thread_times(pid), process_ticks(pid)) for name, pid in pids.items()}
    elapsed = time.monotonic() - start
    out = {}
    for name in pids:
        (threads0, ticks0), (threads1, ticks1) = before[name], after[name]
        threads, wakeups = {}, {}
        for tid, (thread, t1, s1) in threads1.items():
            _, t0, s0 = threads0.get(tid, (thread, 0.0, 0))
            threads[thread] = threads.get(thread, 0.0) + (t1 - t0) / elapsed
            wakeups[thread] = wakeups.get(thread, 0.0) + (s1 - s0) / elapsed
        same_threads = set(threads0) == set(threads1)
        total = sum(threads.values()) if same_threads else (ticks1 - ticks0) / elapsed
        out[name] = {"share": total, "threads": threads, "wakeups": wakeups}
    return out


def silence_after(frames, start):
    """The first frame from `start` on after which nothing more is heard."""
    heard = np.nonzero(loud(frames[start:]))[0]
    return start + (int(heard[-1]) + 1 if len(heard) else 0)


def sound_after(frames, start):
    heard = np.nonzero(loud(frames[start:]))[0]
    return start + int(heard[0]) if len(heard) else None


def track_start_after(frames, start, render):
    """Where the track whose render is `render` begins in `frames` after
    `start`: its first sound found by correlation, less the frames before it."""
    first, _ = heard(render)
    piece = render[first:first + int(PIECE_SECONDS * RATE)]
    if len(frames) - start < len(piece):
        return None
    found, score = locate(frames[start:], piece)
    return start + found - first if score >= LEAST_CORRELATION else None


def reader_figures(program, server):
    magazine = os.path.dirname(os.path.abspath(program))
    tracks = playlist(magazine)
    renders = [render_as_the_jukebox(path).astype(np.int16) for path in tracks[:2]]
    with ReaderSession(program, magazine) as session:
        # The reader's own PulseAudio output, as on a desktop.
        session.env.pop("SDL_DISKAUDIOFILE", None)
        session.env.pop("SDL_AUDIODRIVER", None)
        session.env.update(server.client_env())
        session.start()
        pid = session.reader.pid
        wait_until(lambda: server.sink_inputs(), "the reader's stream")
        session.move(*RESTING_POINTER)
        time.sleep(1.0)
        # The shares first, with nothing recording: a recording makes the
        # server wake more often.
        playing = shares({"reader": pid, "server": server.daemon.pid})
        latency = server.pactl("list", "sink-inputs")
        session.press_at(*PAUSE_BUTTON)
        session.move(*RESTING_POINTER)
        time.sleep(DEVICE_RESTS_SECONDS)
        paused = shares({"reader": pid, "server": server.daemon.pid})
        session.press_at(*PAUSE_BUTTON)
        session.press_at(*STOP_BUTTON)
        session.move(*RESTING_POINTER)
        time.sleep(DEVICE_RESTS_SECONDS)
        stopped = shares({"reader": pid, "server": server.daemon.pid})
        session.press_at(*PLAY_BUTTON)

        recording = TimedRecording(server, "bench")
        time.sleep(PLAY_SECONDS)
        presses = {}
        # Paused with the device open, then resumed once it has rested.
        presses["pause"] = session.press_at(*PAUSE_BUTTON)
        time.sleep(DEVICE_RESTS_SECONDS)
        presses["resume, device rested"] = session.press_at(*PAUSE_BUTTON)
        time.sleep(PLAY_SECONDS)
        # Stopped, and played again while the device is still open.
        presses["stop"] = session.press_at(*STOP_BUTTON)
        time.sleep(DEVICE_OPEN_SECONDS)
        presses["play, device open"] = session.press_at(*PLAY_BUTTON)
        time.sleep(PLAY_SECONDS)
        # Stopped, and played again once the device has rested.
        presses["stop again"] = session.press_at(*STOP_BUTTON)
        time.sleep(DEVICE_RESTS_SECONDS)
        presses["play, device rested"] = session.press_at(*PLAY_BUTTON)
        time.sleep(PLAY_SECONDS)
        presses["next"] = session.press_at(*NEXT_BUTTON)
        time.sleep(PLAY_SECONDS)
        recording.stop()

        frames = recording.frames()
        at = {name: recording.frame_at(when) for name, when in presses.items()}
        heard = {
            "pause": silence_after(frames[:at["resume, device rested"] - CLOCK_GUARD], at["pause"]),
            "resume, device rested": sound_after(frames, at["resume, device rested"]),
            "stop": silence_after(frames[:at["play, device open"] - CLOCK_GUARD], at["stop"]),
            "play, device open": track_start_after(frames[:at["stop again"]], at["play, device open"], renders[0]),
            "stop again": silence_after(frames[:at["play, device rested"] - CLOCK_GUARD], at["stop again"]),
            "play, device rested": track_start_after(frames[:at["next"]], at["play, device rested"], renders[0]),
            "next": track_start_after(frames, at["next"], renders[1]),
        }
        press_to = {name: (None if frame is None else (frame - at[name]) / RATE) for name, frame in heard.items()}
    return {"playing": playing, "paused": paused, "stopped": stopped, "press_to_heard_seconds": press_to,
            "stream": stream_latency(latency)}, tracks[0]


def stream_latency(sink_inputs):
    """What the server reports of a stream's buffering, in microseconds."""
    out = {}
    for line in sink_inputs.splitlines():
        key, _, value = line.strip().partition(":")
        if key in ("Buffer Latency", "Sink Latency"):
            out[key.lower().replace(" ", "_") + "_us"] = float(value.split()[0])
    return out


def openmpt123_figures(module, server, buffer_ms=None):
    """openmpt123 playing `module` on the same server as the jukebox would
    (44,100 frames a second, 16-bit, no interpolation, no dither), repeated so
    that it plays through the whole measurement; with its own buffering, or
    buffering `buffer_ms` as asked."""
    buffering = ["--buffer", str(buffer_ms)] if buffer_ms else []
    player = subprocess.Popen(
        ["openmpt123", "--batch", "-q", "--no-details", "--driver", "pulseaudio", "--samplerate", str(RATE),
         "--no-float", "--filter", "1", "--dither", "0", "--repeat", "-1", *buffering, module],
        env=dict(os.environ, **server.client_env()), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: server.sink_inputs(), "openmpt123's stream")
        time.sleep(1.0)
        figures = shares({"openmpt123": player.pid, "server": server.daemon.pid})
        latency = server.pactl("list", "sink-inputs")
        return {"playing": figures, "stream": stream_latency(latency)}
    finally:
        player.terminate()
        player.wait()


def main():
    program = sys.argv[1]
    if shutil.which("openmpt123") is None:
        raise SystemExit("openmpt123 is missing (tools/setup.sh installs it)")
    with SoundServer(["bench"]) as server:
        reader, module = reader_figures(program, server)
        wait_until(lambda: not server.sink_inputs(), "the reader's stream to end")
        server_alone = shares({"server": server.daemon.pid})["server"]["share"]
        openmpt123 = openmpt123_figures(module, server)
        # The same player buffering as little as the reader must, so that a
        # press is heard at once: what that latency costs any player.
        openmpt123_short = openmpt123_figures(module, server, round(READER_BUFFER_FRAMES * 1000 / RATE))
    print(json.dumps({"reader": reader, "openmpt123": openmpt123, "openmpt123_reader_buffering": openmpt123_short,
                      "server_alone": server_alone, "module": os.path.basename(module)}))


if __name__ == "__main__":
    main()
