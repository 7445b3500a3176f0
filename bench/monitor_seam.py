"""What the test's sound server (harness.sound_server) shows of a pause and a
resume on a sink's monitor, against where the stream really went on: a client
(monitor_seam) plays frames that carry their own number and pauses and
resumes as the reader's own PulseAudio output does, resuming from the read
index the server gives at the pause. For each latency the recorder asks of
the monitor, which is how far ahead the null sink then mixes, it prints
per pause: the frames the recording holds past the read index, the frames
after it that the recording misses, the seam as the recording shows it, and
whether the recording breaks anywhere else (it goes on exactly from the
read index after the frames it misses).

    python3 bench/monitor_seam.py build/bench/monitor_seam [pauses]"""

import json
import subprocess
import sys
import time

import numpy as np

from harness.sound_matching import RATE
from harness.sound_server import SoundServer, TimedRecording

LATENCIES_MS = (2, 5, 20)
# How the client writes a frame's number (monitor_seam.cpp).
LOW_SPAN = 30000
OFFSET = 100
# A pause's break in the recording lies this near its read index at most.
NEAR_FRAMES = RATE // 10


def seams(probe, pauses, latency_ms):
    with SoundServer(["seam"]) as server:
        recording = TimedRecording(server, "seam", latency_ms)
        time.sleep(1.0)
        out = subprocess.run([probe, str(pauses)], env=server._tool_env(), capture_output=True, text=True,
                             check=True)
        recording.stop()
    pauses = [tuple(int(v) for v in line.split()) for line in out.stdout.splitlines()]
    frames = recording.frames().astype(np.int64)
    sounding = np.all(frames != 0, axis=1)
    numbers = (frames[sounding, 0] - OFFSET) + (frames[sounding, 1] - OFFSET) * LOW_SPAN
    breaks = [(int(numbers[at]), int(numbers[at + 1])) for at in np.nonzero(np.diff(numbers) != 1)[0]]
    rows, used = [], set()
    for read_index, sink_usec in pauses:
        row = {"mixed_ahead_frames": sink_usec * RATE // 1000000}
        # The pause's break lies by its read index; a seam the recording
        # happens to show whole leaves none.
        near = [k for k, (_, first) in enumerate(breaks) if abs(first - read_index) <= NEAR_FRAMES]
        if near:
            last, first = breaks[near[0]]
            used.add(near[0])
            row.update(past_read_index=last + 1 - read_index, missed_after_it=first - read_index,
                       seam=first - last - 1)
        else:
            row.update(seam=0)
        rows.append(row)
    return {"latency_ms": latency_ms, "pauses": len(pauses), "other_breaks": len(breaks) - len(used), "rows": rows}


def main():
    probe = sys.argv[1]
    pauses = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    for latency_ms in LATENCIES_MS:
        result = seams(probe, pauses, latency_ms)
        rows = result["rows"]

        def span(key):
            values = [r[key] for r in rows if key in r]
            return "%d to %d" % (min(values), max(values)) if values else "none"

        print("recorder's latency %d ms: %d pauses, %d other breaks in the recording; the sink mixes ahead %s "
              "frames; the recording holds %s frames past the read index and misses %s after it; seams %s frames"
              % (latency_ms, result["pauses"], result["other_breaks"], span("mixed_ahead_frames"),
                 span("past_read_index"), span("missed_after_it"), span("seam")), flush=True)
        print(json.dumps(result))


if __name__ == "__main__":
    main()
