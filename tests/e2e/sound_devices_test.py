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

from harness.reader_session import SKIP, ReaderSession
from harness.shipped_reader import RATE, first_track, render_as_the_jukebox
from harness.sound_server import SoundServer

STOP_BUTTON = (559, 711)
PLAY_BUTTON = (466, 711)
EXIT_BUTTON = (50, 300)
# The sinks play at real-time pace: this long on each before the next step.
PLAY_SECONDS = 4.0
# How long no sink is there.
SILENT_SECONDS = 2.0
# A piece of a recording this long is looked for in the render, within this
# much of where it is expected: the track repeats its patterns (the same
# music lies 9.6 s apart), so a search of the whole track could land on
# another pass. Found with this correlation, it is the same music.
PIECE_SECONDS = 0.25
SEARCH_SECONDS = 3.0
LEAST_CORRELATION = 0.999
# A busy machine may starve the stream now and then: the sink then plays a
# little silence and the music goes on after it. Pieces are tried one after
# the other, this many, until one holds no such gap.
PIECES_TRIED = 8
# Silent: no sample louder than this.
SILENT_PEAK = 16
# Where the music goes on after a move may differ from where it stopped by
# what the removed sink still held (lost), or by what its monitor had not yet
# handed to the recording when it went (heard twice).
MOST_OFF_SECONDS = 0.5


def wait_until(condition, what, seconds=15):
    deadline = time.time() + seconds
    while not condition():
        if time.time() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.1)


def locate(signal, piece):
    """Where `piece` lies in `signal` (their left channels), and how well it
    matches there: the correlation normalised by both energies, 1 for the
    same samples. Silence scores 0, not a division by nothing."""
    sig = signal[:, 0].astype(np.float64)
    ref = piece[:, 0].astype(np.float64)
    if len(sig) < len(ref):
        return 0, 0.0
    n = 1 << int(np.ceil(np.log2(len(sig) + len(ref))))
    corr = np.fft.irfft(np.fft.rfft(sig, n) * np.conj(np.fft.rfft(ref, n)), n)[:len(sig) - len(ref) + 1]
    energy = np.concatenate(([0.0], np.cumsum(sig * sig)))
    window = np.sqrt(np.maximum(energy[len(ref):] - energy[:-len(ref)], 0.0))
    ref_norm = np.linalg.norm(ref)
    scores = corr / (np.maximum(window, ref_norm * 1e-3) * ref_norm + 1e-9)
    offset = int(np.argmax(scores))
    return offset, float(scores[offset])


def heard(recording):
    """The first frame that is not silence and the one after the last."""
    loud = np.nonzero(np.max(np.abs(recording), axis=1) > SILENT_PEAK)[0]
    return (int(loud[0]), int(loud[-1]) + 1) if len(loud) else (None, None)


def track_position(recording, frame, render, near, backwards=False):
    """The frame of the render that the recording plays at `frame`, looked
    for within SEARCH_SECONDS of `near`: from the pieces that follow `frame`
    (or, backwards, that end there), the first that holds no gap. None when
    none is found there."""
    piece = int(PIECE_SECONDS * RATE)
    lo = max(0, near - int(SEARCH_SECONDS * RATE))
    hi = min(len(render), near + int(SEARCH_SECONDS * RATE) + piece)
    for i in range(PIECES_TRIED):
        start = frame - (i + 1) * piece if backwards else frame + i * piece
        if start < 0 or start + piece > len(recording):
            break
        offset, score = locate(render[lo:hi], recording[start:start + piece])
        if score >= LEAST_CORRELATION:
            return lo + offset + (frame - start)
    return None


def check_alive(session, step):
    assert session.reader.poll() is None, "%s: the reader ended: %s" % (step, session.reader.stderr.read().decode())
    assert len(session.windows()) == 1, "%s: a box opened" % step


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
        check_alive(session, "the first sink gone")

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
        check_alive(session, "no sink left")

        # 3. A sink comes back: the music is heard there, further on.
        server.add_sink("first")
        back = server.record("first")
        wait_until(lambda: list(server.sink_inputs().values()) == ["first"], "the music on the sink that came back")
        time.sleep(PLAY_SECONDS)
        check_alive(session, "a sink back")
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
        check_alive(session, "stop and play")

        session.click(*EXIT_BUTTON)
        status = session.wait_exit()
        assert status == 0, "exit status %r" % status
    print("sink gone: the music moved on from its place; no sink: played on silently; "
          "sink back: heard again further on; stop and play work; no box; exit status 0")


if __name__ == "__main__":
    main()
