"""The real reader on a real sound server (PulseAudio with two null sinks) while
its sound devices come and go, listened to on the sinks' monitors and
compared with libopenmpt's render of the demo magazine's first track:

1. The sink it plays on goes away while another is left: the server moves
   the stream to the other, and the music goes on there from where it was.
2. The last sink goes away: the stream has nowhere to go and SDL reports
   the device removed; the reader plays on silently.
3. A sink comes back: the music is heard there again, further on in the
   track, as the jukebox's clock has gone on.
4. Stop silences it and play starts the track again from its beginning.

Through all of it no box opens and the reader answers; the exit button ends
it with status 0."""

import os
import sys
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "ship"))
from reader_session import SKIP, ReaderSession  # noqa: E402
from shipped_reader import RATE, first_track, render_as_the_jukebox  # noqa: E402
from sound_server import SoundServer  # noqa: E402

STOP_BUTTON = (559, 711)
PLAY_BUTTON = (466, 711)
EXIT_BUTTON = (50, 300)
# The sinks play at real-time pace: this long on each before the next step.
PLAY_SECONDS = 4.0
# A piece of the render this long is looked for in a recording; found with
# this correlation, it is the same music at the same place.
PIECE_SECONDS = 1.0
LEAST_CORRELATION = 0.999
# Heard: the loudest sample at least this; silent: at most this.
HEARD_PEAK = 1000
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


def locate(recording, piece):
    """Where `piece` lies in the recording (its left channel), and how well
    it matches there: the correlation normalised by both energies, 1 for the
    same samples. Silence scores 0, not a division by nothing."""
    rec = recording[:, 0].astype(np.float64)
    ref = piece[:, 0].astype(np.float64)
    if len(rec) < len(ref):
        return 0, 0.0
    n = 1 << int(np.ceil(np.log2(len(rec) + len(ref))))
    corr = np.fft.irfft(np.fft.rfft(rec, n) * np.conj(np.fft.rfft(ref, n)), n)[:len(rec) - len(ref) + 1]
    energy = np.concatenate(([0.0], np.cumsum(rec * rec)))
    window = np.sqrt(np.maximum(energy[len(ref):] - energy[:-len(ref)], 0.0))
    ref_norm = np.linalg.norm(ref)
    scores = corr / (np.maximum(window, ref_norm * 1e-3) * ref_norm + 1e-9)
    offset = int(np.argmax(scores))
    return offset, float(scores[offset])


def place_in_render(recording, render, piece_at):
    """Where render[piece_at:] (a piece of PIECE_SECONDS) lies in the
    recording, and how well it matches there."""
    return locate(recording, render[piece_at:piece_at + int(PIECE_SECONDS * RATE)])


def heard_from(recording):
    """The first frame that is not silence."""
    loud = np.nonzero(np.max(np.abs(recording), axis=1) > SILENT_PEAK)[0]
    return int(loud[0]) if len(loud) else None


def played_through(recording, render, start):
    """How many frames of the render, from its frame 0, the recording holds
    from `start` on. The null sink passes the stream through unchanged, but
    the reader's 16-bit mix and the render rounded from floating point may
    differ by one."""
    n = min(len(recording) - start, len(render))
    same = np.all(np.abs(recording[start:start + n].astype(np.int32) - render[:n]) <= 1, axis=1)
    differs = np.nonzero(~same)[0]
    return int(differs[0]) if len(differs) else n


def check_alive(session, server, step):
    assert session.reader.poll() is None, "%s: the reader ended: %s" % (step, session.reader.stderr.read().decode())
    assert len(session.windows()) == 1, "%s: a box opened" % step


def main():
    program = sys.argv[1]
    magazine = os.path.dirname(program)
    if not os.path.isfile(os.path.join(magazine, "quorvel.png")):
        raise SystemExit(SKIP)
    render = render_as_the_jukebox(first_track(magazine)).astype(np.int16)
    with SoundServer(["first", "second"]) as server, ReaderSession(program, magazine) as session:
        session.env.pop("SDL_DISKAUDIOFILE", None)
        session.env.update(server.client_env(), SDL_AUDIODRIVER="pulseaudio")

        # 1. Playing on the default sink; it goes away, the other is left.
        on_first = server.record("first")
        on_second = server.record("second")
        session.start()
        wait_until(lambda: list(server.sink_inputs().values()) == ["first"], "the music on the first sink")
        time.sleep(PLAY_SECONDS)
        server.remove_sink("first")
        wait_until(lambda: list(server.sink_inputs().values()) == ["second"], "the stream on the second sink")
        time.sleep(PLAY_SECONDS)
        check_alive(session, server, "the first sink gone")
        on_first.stop()
        on_second.stop()

        first = on_first.frames()
        started, score = place_in_render(first, render, 0)
        assert score >= LEAST_CORRELATION, "the first sink did not play the track (correlation %.6f)" % score
        until = played_through(first, render, started)
        assert until > RATE, "the first sink played %d frames of the track, then something else" % until
        second = on_second.frames()
        offset, score = place_in_render(second, render, until)
        resumed = heard_from(second)
        assert resumed is not None, "nothing was heard on the second sink"
        # The render position the second sink began with.
        went_on_at = until + resumed - offset
        print("1. first sink: the track's first %.2f s; second sink: on from %.2f s of the track "
              "(correlation %.6f), %+.3f s from where the first stopped"
              % (until / RATE, went_on_at / RATE, score, (went_on_at - until) / RATE), flush=True)
        assert score >= LEAST_CORRELATION, "the second sink does not play the track on (correlation %.6f)" % score
        assert abs(went_on_at - until) <= MOST_OFF_SECONDS * RATE, \
            "the music went on at %.2f s of the track, not where it was (%.2f s)" % (went_on_at / RATE, until / RATE)
        # Where the track was when the second sink went.
        last_heard = went_on_at + len(second) - resumed

        # 2. The last sink goes away.
        server.remove_sink("second")
        wait_until(lambda: not server.sink_inputs(), "the stream to end with its sink")
        time.sleep(PLAY_SECONDS / 2)
        check_alive(session, server, "no sink left")

        # 3. A sink comes back: the music is heard there, further on.
        server.add_sink("first")
        back = server.record("first")
        wait_until(lambda: list(server.sink_inputs().values()) == ["first"], "the music on the sink that came back")
        time.sleep(PLAY_SECONDS)
        check_alive(session, server, "a sink back")
        back.stop()
        again = back.frames()
        resumed = heard_from(again)
        assert resumed is not None, "nothing was heard on the sink that came back"
        # What it plays a little after it is heard again, found in the render.
        probe = again[resumed + RATE // 2:resumed + RATE // 2 + int(PIECE_SECONDS * RATE)]
        at, score = locate(render, probe)
        went_on_at = at - RATE // 2
        print("3. sink back: on from %.2f s of the track (correlation %.6f); %.2f s after the second sink's last"
              % (went_on_at / RATE, score, (went_on_at - last_heard) / RATE), flush=True)
        assert score >= LEAST_CORRELATION, "the sink that came back does not play the track (correlation %.6f)" % score
        assert went_on_at > last_heard, "the music did not go on from where it was, but from %.2f s" % (went_on_at / RATE)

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
        offset, score = place_in_render(replay, render, 0)
        print("4. stop: silent; play: the track from its beginning (correlation %.6f)" % score, flush=True)
        assert score >= LEAST_CORRELATION, "play did not start the track again (correlation %.6f)" % score
        check_alive(session, server, "stop and play")

        session.click(*EXIT_BUTTON)
        status = session.wait_exit()
        assert status == 0, "exit status %r" % status
    print("sink gone: the music moved on from its place; no sink: played on silently; "
          "sink back: heard again further on; stop and play work; no box; exit status 0")


if __name__ == "__main__":
    main()
