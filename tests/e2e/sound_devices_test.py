"""The real reader on a real sound server (PulseAudio with two null sinks) while
its sound devices come and go, listened to on the sinks' monitors and
compared with libopenmpt's render of the demo magazine's first track:

1. The sink it plays on goes away while another is left: the server moves
   the stream to the other, and the music goes on there from where it was.
2. The last sink goes away: the stream has nowhere to go and the output
   loses it; the reader plays on silently.
3. A sink comes back: the music is heard there again, further on in the
   track, as the jukebox's clock has gone on.
4. Stop silences it and play starts the track again from its beginning.

Through all of it no box opens and the reader answers; the exit button ends
it with status 0. It plays through the reader's own PulseAudio output, or
with --sdl through SDL's (SDL_AUDIODRIVER=pulseaudio)."""

import os
import sys
import time

import numpy as np

from harness.jukebox import first_track, render_as_the_jukebox
from harness.reader_session import SKIP, ReaderSession
from harness.skin_points import middle
from harness.sound_matching import RATE, SILENT_PEAK, heard, track_position
from harness.sound_server import SoundServer
from harness.waiting import wait_until

STOP_BUTTON = middle("stop button")
PLAY_BUTTON = middle("play button")
EXIT_BUTTON = middle("exit button")
# The sinks play at real-time pace: this long on each before the next step.
PLAY_SECONDS = 4.0
# How long no sink is there.
SILENT_SECONDS = 2.0
# Where the music goes on after a move may differ from where it stopped by
# what the removed sink still held (lost), or by what its monitor had not yet
# handed to the recording when it went (heard twice).
MOST_OFF_SECONDS = 0.5


def seconds(frames):
    return frames / RATE


def main():
    program = sys.argv[1]
    through_sdl = "--sdl" in sys.argv[2:]
    magazine = os.path.dirname(program)
    if not os.path.isfile(os.path.join(magazine, "quorvel.png")):
        raise SystemExit(SKIP)
    render = render_as_the_jukebox(first_track(magazine)).astype(np.int16)
    with SoundServer(["first", "second"]) as server, ReaderSession(program, magazine) as session:
        session.env.pop("SDL_DISKAUDIOFILE", None)
        session.env.pop("SDL_AUDIODRIVER", None)
        session.env.update(server.client_env())
        if through_sdl:
            session.env.update(SDL_AUDIODRIVER="pulseaudio")

        # 1. Playing on the default sink; it goes away, the other is left.
        on_first = server.record("first")
        on_second = server.record("second")
        session.start()
        wait_until(lambda: list(server.sink_inputs().values()) == ["first"], "the music on the first sink")
        time.sleep(PLAY_SECONDS)
        # Its recording ends first: the server would move it to the other
        # sink's monitor.
        on_first.stop()
        server.remove_sink("first")
        wait_until(lambda: list(server.sink_inputs().values()) == ["second"], "the stream on the second sink")
        time.sleep(PLAY_SECONDS)
        session.check_alive("the first sink gone", windows=1)

        # 2. The last sink goes away.
        on_second.stop()
        server.remove_sink("second")
        wait_until(lambda: not server.sink_inputs(), "the stream to end with its sink")
        silent_since = time.time()

        first = on_first.frames()
        begun, stopped = heard(first)
        assert begun is not None, "nothing was heard on the first sink"
        at_start = track_position(first, begun, render, 0)
        assert at_start is not None and at_start <= MOST_OFF_SECONDS * RATE, \
            "the first sink did not play the track from its beginning (%s)" % at_start
        # Where the track was when the first sink went (a moment later than
        # its recording ends), and where the second sink took it up.
        left_at = track_position(first, stopped, render, stopped - begun, backwards=True)
        assert left_at is not None, "the first sink did not play the track to its end"
        second = on_second.frames()
        resumed, ended = heard(second)
        assert resumed is not None, "nothing was heard on the second sink"
        went_on_at = track_position(second, resumed, render, left_at)
        print("1. first sink gone: it played the track to %.2f s; the second went on from %s s"
              % (seconds(left_at), went_on_at and "%.2f" % seconds(went_on_at)), flush=True)
        assert went_on_at is not None and abs(went_on_at - left_at) <= MOST_OFF_SECONDS * RATE, \
            "the second sink did not go on with the track from where it was"
        last_heard = track_position(second, ended, render, went_on_at + ended - resumed, backwards=True)
        assert last_heard is not None, "the second sink did not play the track on to its end"
        time.sleep(max(0.0, SILENT_SECONDS - (time.time() - silent_since)))
        session.check_alive("no sink left", windows=1)

        # 3. A sink comes back: the music is heard there, further on.
        server.add_sink("first")
        back = server.record("first")
        wait_until(lambda: list(server.sink_inputs().values()) == ["first"], "the music on the sink that came back")
        time.sleep(PLAY_SECONDS)
        session.check_alive("a sink back", windows=1)
        back.stop()
        again = back.frames()
        resumed, _ = heard(again)
        assert resumed is not None, "nothing was heard on the sink that came back"
        # Played on while unheard, not paused: it goes on by about as long as
        # no sink was there; half of that tells the two apart on a busy machine.
        expected = last_heard + int(SILENT_SECONDS * RATE)
        went_on_at = track_position(again, resumed, render, expected)
        print("2. no sink: the track was at %.2f s when the last went; 3. a sink back: heard again from %s s"
              % (seconds(last_heard), went_on_at and "%.2f" % seconds(went_on_at)), flush=True)
        assert went_on_at is not None and went_on_at - last_heard >= SILENT_SECONDS / 2 * RATE, \
            "the music did not play on while no sink was there"

        # 4. Stop, then play: silence, then the track from its beginning.
        session.click(*STOP_BUTTON)
        stopped = server.record("first")
        time.sleep(1.0)
        stopped.stop()
        playing = server.record("first")
        session.click(*PLAY_BUTTON)
        time.sleep(PLAY_SECONDS / 2)
        playing.stop()
        silence = stopped.frames()
        assert len(silence) > RATE // 2 and np.max(np.abs(silence)) <= SILENT_PEAK, "stop did not silence the music"
        replay = playing.frames()
        begun, _ = heard(replay)
        at_start = track_position(replay, begun, render, 0) if begun is not None else None
        print("4. stop: silent; play: the track again from %s s" % (at_start and "%.2f" % seconds(at_start)), flush=True)
        assert at_start is not None and at_start <= MOST_OFF_SECONDS * RATE, \
            "play did not start the track again from its beginning"
        session.check_alive("stop and play", windows=1)

        session.click(*EXIT_BUTTON)
        status = session.wait_exit()
        assert status == 0, "exit status %r" % status
    print("sink gone: the music moved on from its place; no sink: played on silently; "
          "sink back: heard again further on; stop and play work; no box; exit status 0")


if __name__ == "__main__":
    main()
