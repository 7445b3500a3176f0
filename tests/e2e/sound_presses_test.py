"""The real reader on a real sound server (PulseAudio with a null sink)
through its own PulseAudio output, whose stream holds about a second of
music: a session of presses, recorded on the sink's monitor and compared
with libopenmpt's render of the demo magazine's tracks.

    play (at start-up), pause for 2 s, resume, next, stop, play

1. Every stretch of sound is the track it should be, from where it should
   be: the first track from its start; after the resume the same track from
   the very sample where the pause cut it, none repeated or dropped; after
   next the second track from its start, and again from its start after
   stop and play. (The seams are as exact as the sink's monitor tells:
   within a few milliseconds, see MOST_SEAM_FRAMES.)
2. Each press is heard at once: silence or sound follows it well within the
   stream's second (the strict figure is the benchmark's).
3. The stream is the reader's own output's (its name says so), and SDL's
   output still plays when SDL_AUDIODRIVER names one of SDL's drivers.

No box opens and the exit button ends the reader with status 0."""

import os
import sys
import time

import numpy as np

from harness.jukebox import playlist, render_as_the_jukebox
from harness.reader_session import SKIP, ReaderSession
from harness.skin_points import middle
from harness.sound_matching import LEAST_CORRELATION, PIECE_SECONDS, RATE, locate
from harness.sound_server import MONITOR_LATENCY_MS, SoundServer, TimedRecording
from harness.waiting import wait_until

PLAY_BUTTON = middle("play button")
PAUSE_BUTTON = middle("pause button")
STOP_BUTTON = middle("stop button")
NEXT_BUTTON = middle("next button")
EXIT_BUTTON = middle("exit button")
RESTING_POINTER = (500, 400)
# The reader's own output names its stream so (platform/pulse).
STREAM_NAME = "Music (large buffer)"
PLAY_SECONDS = 3.0
PAUSE_SECONDS = 2.0
STOP_SECONDS = 1.5
# A sample of the recording may differ from the render by this much: the
# render is libopenmpt's floating-point output, rounded here.
SAMPLE_TOLERANCE = 2
# Where the music goes on after a resume may differ from where the pause cut
# it, on the recording, by what the sink mixes ahead and no more: the output
# plays again from the very frame the server counts as played last, but the
# sink's monitor has handed the recording frames that the sink took back at
# the cork, and misses frames it mixed at once at the uncork (see
# MONITOR_LATENCY_MS; each up to that long, so either way). Without the frames
# kept, a resume would skip all the stream held: about a second. The unit
# tests hold the bookkeeping to the sample.
MOST_SEAM_FRAMES = RATE * MONITOR_LATENCY_MS // 1000 + 1
# Silence between two stretches: at least this many frames of exact zeros.
GAP_FRAMES = RATE // 10
# A press must be heard well within what the stream holds (about a second);
# the benchmark measures the real figure against its 50 ms target.
MOST_PRESS_SECONDS = 0.4
# Where a track's start is looked for around its expected place.
START_SEARCH_SECONDS = 0.6


def stretches(frames):
    """The stretches of sound, as [first, end) frame pairs, split by runs of
    at least GAP_FRAMES frames of exact silence."""
    loud = np.nonzero(np.any(frames != 0, axis=1))[0]
    if not len(loud):
        return []
    out, first, last = [], int(loud[0]), int(loud[0])
    for i in loud[1:]:
        if i - last > GAP_FRAMES:
            out.append((first, last + 1))
            first = int(i)
        last = int(i)
    out.append((first, last + 1))
    return out


def track_offset(frames, at, render, near, search_seconds):
    """The offset from frames of the recording to frames of `render` (its
    frame = the recording's + offset) for the piece of the recording from
    `at`, looked for within `search_seconds` of the render's frame `near`."""
    piece = int(PIECE_SECONDS * RATE)
    lo = max(0, near - int(search_seconds * RATE))
    hi = min(len(render), near + int(search_seconds * RATE) + piece)
    found, score = locate(render[lo:hi], frames[at:at + piece])
    assert score >= LEAST_CORRELATION, "the recording at %.2f s is not the track (correlation %.4f)" % (
        at / RATE, score)
    return lo + found - at


def matching_until(frames, start, end, render, offset):
    """The first frame in [start, end) from which the recording stops being
    the render at `offset`, or `end`."""
    ref = render[start + offset:end + offset]
    apart = np.nonzero(np.any(np.abs(frames[start:start + len(ref)].astype(np.int32) - ref) > SAMPLE_TOLERANCE,
                              axis=1))[0]
    return start + int(apart[0]) if len(apart) else start + len(ref)


def check_stretch(frames, first, end, render, offset, what):
    """The whole stretch is the render at `offset`, sample for sample."""
    until = matching_until(frames, first, end, render, offset)
    assert until == end, "%s: the recording leaves the track at %.3f s of the stretch" % (what, (until - first) / RATE)


def main():
    program = sys.argv[1]
    magazine = os.path.dirname(program)
    if not os.path.isfile(os.path.join(magazine, "quorvel.png")):
        raise SystemExit(SKIP)
    tracks = playlist(magazine)
    renders = [render_as_the_jukebox(path).astype(np.int32) for path in tracks[:2]]
    with SoundServer(["presses"]) as server, ReaderSession(program, magazine) as session:
        session.env.pop("SDL_DISKAUDIOFILE", None)
        session.env.pop("SDL_AUDIODRIVER", None)
        session.env.update(server.client_env())
        recording = TimedRecording(server, "presses")
        session.start()
        wait_until(lambda: server.sink_inputs(), "the reader's stream")
        streams = server.pactl("list", "sink-inputs")
        assert 'media.name = "%s"' % STREAM_NAME in streams, "the stream is not the reader's own output's:\n" + streams
        session.move(*RESTING_POINTER)

        def press(button, seconds):
            when = session.press_at(*button)
            session.move(*RESTING_POINTER)
            time.sleep(seconds)
            return when

        time.sleep(PLAY_SECONDS)
        presses = [("pause", press(PAUSE_BUTTON, PAUSE_SECONDS)),
                   ("resume", press(PAUSE_BUTTON, PLAY_SECONDS)),
                   ("next", press(NEXT_BUTTON, PLAY_SECONDS)),
                   ("stop", press(STOP_BUTTON, STOP_SECONDS)),
                   ("play", press(PLAY_BUTTON, PLAY_SECONDS))]
        session.check_alive("the presses", windows=1)
        recording.stop()
        frames = recording.frames().astype(np.int32)
        at = {name: recording.frame_at(when) for name, when in presses}

        # 1. The stretches: the first track until the pause; from the resume
        # on until the stop (the next track follows the first without a
        # silence of a tenth of a second); the second track from the play.
        found = stretches(frames)
        print("stretches of sound: " + ", ".join("%.2f-%.2f s" % (a / RATE, b / RATE) for a, b in found), flush=True)
        assert len(found) == 3, "expected three stretches of sound, found %d" % len(found)
        (first, paused), (resumed, stopped), (replayed, ended) = found

        start = track_offset(frames, first, renders[0], 0, START_SEARCH_SECONDS)
        check_stretch(frames, first, paused - MOST_SEAM_FRAMES, renders[0], start, "the first track")
        # Where the track starts, to the frame: its first sound lies where
        # the render has it.
        print("1. the first track from its frame %d" % (first + start), flush=True)
        assert abs(first + start - int(np.nonzero(np.any(renders[0] != 0, axis=1))[0][0])) <= 1, \
            "the first track did not start from its beginning"

        # The resume: the track goes on from the sample after the last one heard.
        after = track_offset(frames, resumed, renders[0], paused + start, 0.1)
        last_heard = paused + start
        first_after = resumed + after
        print("   paused after the track's frame %d, resumed at its frame %d" % (last_heard - 1, first_after), flush=True)
        off = first_after - last_heard
        print("   the resume %s %d frames" % ("dropped" if off > 0 else "repeated", abs(off)), flush=True)
        assert abs(off) <= MOST_SEAM_FRAMES, "the resume %s %d frames" % (
            "dropped" if off > 0 else "repeated", abs(off))

        # Next: the first track until the seam, then the second from its start.
        seam = matching_until(frames, resumed, stopped, renders[0], after)
        second = track_offset(frames, seam + RATE // 2, renders[1], RATE // 2, START_SEARCH_SECONDS)
        assert abs(seam + second) <= GAP_FRAMES, "the next track did not start from its beginning"
        # The monitor may miss the first few frames mixed at the uncork.
        check_stretch(frames, max(seam, -second) + MOST_SEAM_FRAMES, stopped, renders[1], second, "the next track")
        print("   next: the second track from its start at %.3f s" % (max(seam, -second) / RATE), flush=True)

        # Play after the stop: the second track from its start again.
        again = track_offset(frames, replayed + RATE // 2, renders[1], RATE // 2, START_SEARCH_SECONDS)
        assert abs(replayed + again) <= GAP_FRAMES, "play did not start the track from its beginning"
        check_stretch(frames, replayed + MOST_SEAM_FRAMES, ended, renders[1], again, "the replayed track")

        # 2. Each press is heard soon: silence after a pause and a stop,
        # sound after a resume and a play, the next track after next.
        heard = {"pause": paused, "resume": resumed, "next": -second, "stop": stopped, "play": -again}
        for name, _ in presses:
            seconds = (heard[name] - at[name]) / RATE
            print("2. press to %s: %.0f ms" % (name, seconds * 1e3), flush=True)
            assert seconds <= MOST_PRESS_SECONDS, "%s was heard %.0f ms after the press" % (name, seconds * 1e3)

        session.click(*EXIT_BUTTON)
        status = session.wait_exit()
        assert status == 0, "exit status %r" % status

    # 3. With SDL_AUDIODRIVER named, SDL's output plays on the same server.
    with SoundServer(["sdl"]) as server, ReaderSession(program, magazine) as session:
        session.env.pop("SDL_DISKAUDIOFILE", None)
        session.env.update(server.client_env(), SDL_AUDIODRIVER="pulseaudio")
        session.start()
        wait_until(lambda: server.sink_inputs(), "SDL's stream")
        streams = server.pactl("list", "sink-inputs")
        assert STREAM_NAME not in streams, "SDL_AUDIODRIVER did not choose SDL's output"
        session.click(*EXIT_BUTTON)
        assert session.wait_exit() == 0
    print("the first track, paused and resumed where it was cut, the next one and the replay "
          "as libopenmpt renders them; every press heard at once; SDL's output when SDL_AUDIODRIVER names it")


if __name__ == "__main__":
    main()
