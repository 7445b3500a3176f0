"""The real reader on a real sound server (PulseAudio with a null sink),
through its own PulseAudio output, on a magazine of three short tracks
(harness.short_tracks) that it plays untouched, one after the other, each
ending by itself, and then the first and the second again. Recorded on the
sink's monitor and compared with libopenmpt's render of each track:

1. The first track is heard from its beginning.
2. At every hand-over after the first, the silence between one track's last
   sound and the next one's first is the music's own, give or take
   MOST_OFF_SECONDS: the first track's trailing silence until its play time
   is up and the jukebox looks (on its timer's next beat), then the next
   one's leading silence, as libopenmpt renders them. The next track is
   heard as soon as the jukebox starts it, not when the output next happens
   to look; nor does it cut the first short.

The first hand-over is only shown: the first track began at start-up, off
the timer's beat, and the test's server starts a new stream's sound up to two
seconds after the stream is first uncorked (SDL's output meets the same).

No box opens and the exit button ends the reader with status 0."""

import math
import os
import shutil
import sys
import tempfile
import time

import numpy as np

from harness.jukebox import play_time_ms, render_as_the_jukebox
from harness.reader_session import SKIP, ReaderSession
from harness.short_tracks import make_short_tracks_magazine
from harness.skin_points import middle
from harness.sound_matching import LEAST_CORRELATION, PIECE_SECONDS, RATE, locate, loud
from harness.sound_server import MONITOR_LATENCY_MS, SoundServer, TimedRecording
from harness.waiting import wait_until

EXIT_BUTTON = middle("exit button")
# The jukebox's timer looks at the track clock this often.
TRACK_CLOCK_BEAT_MS = 100
# A hand-over may add this much silence to the music's own, or take it away:
# -6 to +13 ms on a quiet machine, +60 ms once at a load of 6, where the
# timer's beat comes late; an output that hears of the next track only when
# it next looks by itself was 0.7 to 2 s late.
MOST_OFF_SECONDS = 0.15
# Silence splits the recording into tracks when it lasts this long: longer
# than a waveform's crossing of zero, shorter than any silence between two
# tracks of the magazine.
SPLITTING_SILENCE = RATE // 10
# Where a track's sound starts or ends, the recording may be off by what the
# sink mixed ahead (see MONITOR_LATENCY_MS).
MOST_EDGE_FRAMES = RATE * MONITOR_LATENCY_MS // 1000 + 1
# A track's end is looked for this far before its last sound in the render.
END_SEARCH_SECONDS = 1.0
# How long the reader plays on after the tracks and the first again.
AFTER_SECONDS = 1.5


def stretches(frames):
    """The stretches of sound as [first, end) frame pairs, split by silences
    of at least SPLITTING_SILENCE frames."""
    sounding = np.nonzero(loud(frames))[0]
    if not len(sounding):
        return []
    splits = np.nonzero(np.diff(sounding) > SPLITTING_SILENCE)[0]
    firsts = np.concatenate(([sounding[0]], sounding[splits + 1]))
    lasts = np.concatenate((sounding[splits], [sounding[-1]]))
    return [(int(a), int(b) + 1) for a, b in zip(firsts, lasts)]


class Track:
    """A track of the magazine as the jukebox plays it."""

    def __init__(self, path):
        self.name = os.path.basename(path)
        self.render = render_as_the_jukebox(path).astype(np.int32)
        sounding = np.nonzero(loud(self.render))[0]
        self.first_sound, self.end_of_sound = int(sounding[0]), int(sounding[-1]) + 1
        # The next track starts on the timer's first beat after the play time.
        self.played_ms = math.ceil(play_time_ms(path) / TRACK_CLOCK_BEAT_MS) * TRACK_CLOCK_BEAT_MS

    def placed(self, frames, at, lo, hi, what):
        """The render's frame that the recording's frame `at` plays, found by
        the piece of the recording from `at`, looked for in render[lo:hi]."""
        piece = int(PIECE_SECONDS * RATE)
        found, score = locate(self.render[max(0, lo):hi], frames[at:at + piece])
        assert score >= LEAST_CORRELATION, "%s: the recording at %.3f s is not %s (correlation %.4f)" % (
            what, at / RATE, self.name, score)
        return max(0, lo) + found

    def ending_at(self, frames, ended, what):
        """The recording's frame `ended`, where a stretch of it ends, placed
        in the render: the end of the track's sound, unless it was cut."""
        piece = int(PIECE_SECONDS * RATE)
        return self.placed(frames, ended - piece, self.end_of_sound - int(END_SEARCH_SECONDS * RATE),
                           self.end_of_sound, what) + piece

    def beginning_at(self, frames, begun, what):
        """The recording's frame `begun`, where a stretch starts, placed in
        the render: the start of the track's sound, unless it was skipped."""
        return self.placed(frames, begun, 0, self.first_sound + 2 * int(PIECE_SECONDS * RATE), what)


def main():
    program = sys.argv[1]
    skin = os.path.dirname(program)
    if not os.path.isfile(os.path.join(skin, "quorvel.png")):
        raise SystemExit(SKIP)
    folder = tempfile.mkdtemp(prefix="quorvel-short-")
    try:
        tracks = [Track(path) for path in make_short_tracks_magazine(skin, folder)]
        for t in tracks:
            print("%s: played for %d ms, its sound from %.3f to %.3f s" % (
                t.name, t.played_ms, t.first_sound / RATE, t.end_of_sound / RATE), flush=True)
        with SoundServer(["ends"]) as server, ReaderSession(program, folder) as session:
            session.env.pop("SDL_DISKAUDIOFILE", None)
            session.env.pop("SDL_AUDIODRIVER", None)
            session.env.update(server.client_env())
            recording = TimedRecording(server, "ends")
            session.start(folder)
            wait_until(lambda: server.sink_inputs(), "the reader's stream")
            session.move(500, 400)
            played_ms = sum(t.played_ms for t in tracks) + tracks[0].played_ms
            time.sleep(played_ms / 1000 + AFTER_SECONDS)
            session.check_alive("the tracks played out", windows=1)
            recording.stop()
            frames = recording.frames().astype(np.int32)

            found = stretches(frames)
            print("stretches of sound: " + ", ".join("%.3f-%.3f s" % (a / RATE, b / RATE) for a, b in found),
                  flush=True)
            # The three tracks, the first again and the second: four hand-overs.
            assert len(found) >= len(tracks) + 2, "expected %d stretches of sound, found %d" % (
                len(tracks) + 2, len(found))
            found = found[:len(tracks) + 2]

            # 1. The first track from its beginning.
            begun = tracks[0].beginning_at(frames, found[0][0], "the first track")
            assert abs(begun - tracks[0].first_sound) <= MOST_EDGE_FRAMES, \
                "the first track began %.3f s into its sound" % ((begun - tracks[0].first_sound) / RATE)

            # 2. The hand-overs.
            for k in range(len(found) - 1):
                this, following = tracks[k % len(tracks)], tracks[(k + 1) % len(tracks)]
                (_, ended), (begun, _) = found[k], found[k + 1]
                what = "%s to %s" % (this.name, following.name)
                heard = (begun - ended) / RATE
                own = (this.played_ms / 1000 - this.end_of_sound / RATE) + following.first_sound / RATE
                print("%s: %.3f s of silence, the music's own %.3f s: %+.0f ms%s" % (
                    what, heard, own, (heard - own) * 1e3, " (start-up: not held to it)" if k == 0 else ""),
                    flush=True)
                if k == 0:
                    continue
                assert abs(heard - own) <= MOST_OFF_SECONDS, "%s: the silence is %+.0f ms off the music's own" % (
                    what, (heard - own) * 1e3)
                at_end = this.ending_at(frames, ended, what)
                assert abs(at_end - this.end_of_sound) <= MOST_EDGE_FRAMES, \
                    "%s: the track was cut %.3f s before its sound ended" % (what, (this.end_of_sound - at_end) / RATE)
                at_start = following.beginning_at(frames, begun, what)
                assert abs(at_start - following.first_sound) <= MOST_EDGE_FRAMES, \
                    "%s: the next track began %.3f s into its sound" % (what, (at_start - following.first_sound) / RATE)

            session.click(*EXIT_BUTTON)
            status = session.wait_exit()
            assert status == 0, "exit status %r" % status
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("every track ended by itself and the next was heard after the music's own silence")


if __name__ == "__main__":
    main()
