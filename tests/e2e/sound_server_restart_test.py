"""The real reader on a real sound server (PulseAudio with a null sink),
through its own PulseAudio output, while the server dies and a new one starts
on the same socket, as when a desktop's sound server crashes and its session
starts it again. Listened to on the sink's monitor and compared with
libopenmpt's render of the demo magazine's first track:

1. The track plays; the server is killed: the reader lives on, no box.
2. A new server starts: within MOST_SILENT_SECONDS the reader's stream is on
   it and the music is heard again, further on in the track: it played on
   unheard while no server was there, as the jukebox's clock went on, and
   goes on from where that clock is (no further).
3. Stop and play still work on the new server.

The exit button ends the reader with status 0."""

import os
import sys
import time

import numpy as np

from harness.jukebox import first_track, render_as_the_jukebox
from harness.reader_session import SKIP, ReaderSession
from harness.skin_points import middle
from harness.sound_matching import RATE, SILENT_PEAK, heard, track_position
from harness.sound_server import SoundServer, TimedRecording
from harness.waiting import wait_until

STOP_BUTTON = middle("stop button")
PLAY_BUTTON = middle("play button")
EXIT_BUTTON = middle("exit button")
PLAY_SECONDS = 3.0
# How long no server is there.
DOWN_SECONDS = 1.0
# The output tries the server again every 2 s; then it connects, makes its
# stream and fills it, and the test's server starts a new stream's sound up
# to a second or two after it is uncorked.
MOST_SILENT_SECONDS = 5.0
# The music is heard again from where the jukebox's clock was when the
# output played it afresh; the recording may place that this much later.
MOST_AHEAD_SECONDS = 0.25
# A stop is silent and a play starts the track within this much of its start.
MOST_OFF_SECONDS = 0.5


def main():
    program = sys.argv[1]
    magazine = os.path.dirname(program)
    if not os.path.isfile(os.path.join(magazine, "quorvel.png")):
        raise SystemExit(SKIP)
    render = render_as_the_jukebox(first_track(magazine)).astype(np.int16)
    with SoundServer(["back"]) as server, ReaderSession(program, magazine) as session:
        session.env.pop("SDL_DISKAUDIOFILE", None)
        session.env.pop("SDL_AUDIODRIVER", None)
        session.env.update(server.client_env())

        # 1. Playing; the server dies.
        before = TimedRecording(server, "back")
        session.start()
        wait_until(lambda: server.sink_inputs(), "the reader's stream")
        session.move(500, 400)
        time.sleep(PLAY_SECONDS)
        server.crash()
        before.stop()
        time.sleep(DOWN_SECONDS)
        session.check_alive("the server gone", windows=1)
        frames = before.frames()
        begun, ended = heard(frames)
        assert begun is not None, "nothing was heard before the server went"
        left_at = track_position(frames, ended, render, ended - begun, backwards=True)
        assert left_at is not None, "the track did not play until the server went"
        left_when = before.origin + ended / RATE

        # 2. A new server: the music is heard there again, further on.
        server.start_again()
        restarted = time.monotonic()
        after = TimedRecording(server, "back")
        wait_until(lambda: server.sink_inputs(), "the reader's stream on the new server", seconds=MOST_SILENT_SECONDS + 2)
        time.sleep(PLAY_SECONDS)
        session.check_alive("the new server", windows=1)
        after.stop()
        frames = after.frames()
        resumed, _ = heard(frames)
        assert resumed is not None, "nothing was heard on the new server"
        resumed_when = after.origin + resumed / RATE
        print("2. heard again %.2f s after the new server started" % (resumed_when - restarted), flush=True)
        assert resumed_when - restarted <= MOST_SILENT_SECONDS, "the music came back %.2f s after the server" % (
            resumed_when - restarted)
        clock = left_at + int((resumed_when - left_when) * RATE)
        went_on_at = track_position(frames, resumed, render, clock)
        assert went_on_at is not None, "the music heard on the new server is not the track"
        print("   the track was at %.2f s when the server went; heard again %.2f s later from %.2f s "
              "(the clock then at %.2f s)" % (left_at / RATE, resumed_when - left_when, went_on_at / RATE,
                                              clock / RATE), flush=True)
        assert went_on_at >= left_at + DOWN_SECONDS * RATE, "the music did not play on while no server was there"
        assert went_on_at <= clock + MOST_AHEAD_SECONDS * RATE, "the music went on ahead of the jukebox's clock"

        # 3. Stop, then play.
        session.click(*STOP_BUTTON)
        stopped = TimedRecording(server, "back")
        time.sleep(1.0)
        stopped.stop()
        playing = TimedRecording(server, "back")
        session.click(*PLAY_BUTTON)
        time.sleep(PLAY_SECONDS / 2)
        playing.stop()
        silence = stopped.frames()
        assert np.max(np.abs(silence), initial=0) <= SILENT_PEAK, "stop did not silence the music"
        replay = playing.frames()
        begun, _ = heard(replay)
        at_start = track_position(replay, begun, render, 0) if begun is not None else None
        print("3. stop: silent; play: the track again from %s s" % (at_start and "%.2f" % (at_start / RATE)),
              flush=True)
        assert at_start is not None and at_start <= MOST_OFF_SECONDS * RATE, \
            "play did not start the track again from its beginning"

        session.click(*EXIT_BUTTON)
        status = session.wait_exit()
        assert status == 0, "exit status %r" % status
    print("the server died and came back: the reader lived on and was heard again further on; "
          "stop and play work; exit status 0")


if __name__ == "__main__":
    main()
