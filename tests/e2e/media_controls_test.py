"""The real reader under Xvfb, commanded as a desktop commands a music
player, on the demo magazine, heard through SDL's disk audio driver and
compared with libopenmpt's render of its first two tracks:

1. The keyboard's media keys (xdotool): play/pause pauses and resumes the
   music at the same place, next plays the second track from its start,
   previous the first again, stop silences it.
2. The desktop's player interface on a session bus (run under
   dbus-run-session; playerctl, as a desktop's panel): the title names the
   track, the status and the position follow, play-pause pauses and resumes
   at the same place, next moves to the second track, and quitting ends the
   reader as its exit button does.
3. Without a session bus the reader plays and ends as ever, and says nothing.
"""

import os
import shutil
import subprocess
import sys
import time

import numpy as np

from harness.jukebox import first_category_tracks, render_as_the_jukebox, title_of
from harness.reader_session import SKIP, ReaderSession, end_process
from harness.skin_points import middle
from harness.sound_matching import RATE, SILENT_PEAK, read_frames, track_position

EXIT_BUTTON = middle("exit button")
PLAYER = "quorvel"
# Shorter than the second of silence after which the reader lets its sound
# device go: the disk driver would start its file afresh when it comes back.
PAUSE_SECONDS = 0.7
# How long each step plays before the next.
STEP_SECONDS = 1.5
# Where the music is looked for after a command, once it has surely acted.
SETTLED_SECONDS = 0.4
# How far the music may lie from where it should: the command's way to the
# reader and the sound output's buffer.
MOST_OFF_SECONDS = 0.25


class Listener:
    """What the reader's disk audio file holds, and how far it had got when a command was given."""

    def __init__(self, session):
        self.path = session.audio_file

    def now(self):
        return os.path.getsize(self.path) // 4 if os.path.exists(self.path) else 0

    def around(self, act):
        """The frames being written right before and right after `act`: a
        command it gives acts on the music somewhere in between."""
        before = self.now()
        act()
        return before, self.now()

    def recording(self):
        return read_frames(self.path)


def seconds(frames):
    return frames / RATE


def frames(secs):
    return int(secs * RATE)


def check_plays(recording, probe, render, lowest, highest, what):
    """The recording at frame `probe` plays the render between its frames
    `lowest` and `highest` (give or take the output's buffer); returns where."""
    found = track_position(recording, probe, render, (lowest + highest) // 2)
    print("%s: the recording at %.2f s plays the track at %s s (expected %.2f to %.2f s)"
          % (what, seconds(probe), "%.2f" % seconds(found) if found is not None else "nothing", seconds(lowest),
             seconds(highest)), flush=True)
    assert found is not None, "%s: the music heard is not the track's" % what
    slack = frames(MOST_OFF_SECONDS)
    assert lowest - slack <= found <= highest + slack, "%s: the track does not play from where it should" % what
    return found


def check_starts(recording, command, render, what):
    """After `command` (frames before and after it), the track plays from its start."""
    probe = command[1] + frames(SETTLED_SECONDS)
    check_plays(recording, probe, render, probe - command[1], probe - command[0], what)


def check_silent(recording, start, end, what):
    piece = recording[start:end]
    assert len(piece) > 0, "%s: nothing was recorded" % what
    peak = int(np.max(np.abs(piece)))
    print("%s: %.2f s with a peak of %d" % (what, seconds(len(piece)), peak), flush=True)
    assert peak <= SILENT_PEAK, "%s: the music was heard" % what


def track_offset(recording, before, render, what):
    """How many frames the track lies behind the recording, which may begin
    with a little silence before the first track starts: checked at `before`."""
    probe = before - frames(1.0)
    found = check_plays(recording, probe, render, probe - frames(0.5), probe, what)
    return probe - found


def check_pause_and_resume(recording, offset, paused, resumed, render, what):
    """Silence from the pause on, and after the resume the track goes on
    from where it was paused, not from where its time would be."""
    check_silent(recording, paused[1] + frames(MOST_OFF_SECONDS), resumed[0], what + ", paused")
    probe = resumed[1] + frames(SETTLED_SECONDS)
    check_plays(recording, probe, render, paused[0] - offset + probe - resumed[1],
                paused[1] - offset + probe - resumed[0], what + ", resumed")


def media_keys(program, magazine, renders):
    with ReaderSession(program, magazine) as session:
        session.start()
        listener = Listener(session)

        def key(name):
            return listener.around(lambda: subprocess.run(["xdotool", "key", name], env=session.env, check=True))

        time.sleep(STEP_SECONDS)
        paused = key("XF86AudioPlay")
        time.sleep(PAUSE_SECONDS)
        resumed = key("XF86AudioPlay")
        time.sleep(STEP_SECONDS)
        went_next = key("XF86AudioNext")
        time.sleep(STEP_SECONDS)
        went_back = key("XF86AudioPrev")
        time.sleep(STEP_SECONDS)
        stopped = key("XF86AudioStop")
        time.sleep(STEP_SECONDS / 2)
        session.check_alive("media keys")
        recording = listener.recording()

        offset = track_offset(recording, paused[0], renders[0], "keys: the first track")
        check_pause_and_resume(recording, offset, paused, resumed, renders[0], "keys: play/pause twice")
        check_starts(recording, went_next, renders[1], "keys: next")
        check_starts(recording, went_back, renders[0], "keys: previous")
        check_silent(recording, stopped[1] + frames(MOST_OFF_SECONDS), len(recording), "keys: stop")

        session.click(*EXIT_BUTTON)
        status = session.wait_exit()
        assert status == 0, "exit status %r" % status


def player_interface(program, magazine, renders, titles):
    # A screen with the skin's mode besides its own, so that the reader
    # switches it, and Quit must put it back as the exit button does.
    with ReaderSession(program, magazine, screen="1280x1024x24", skin_mode=True) as session:
        session.start()
        assert session.screen_size() == (1024, 768), "the display did not switch"
        listener = Listener(session)

        def ask(*command):
            done = subprocess.run(["playerctl", "-p", PLAYER, *command], env=session.env, capture_output=True,
                                  text=True, timeout=10)
            assert done.returncode == 0, "playerctl %s: %s" % (" ".join(command), done.stderr)
            return done.stdout.strip()

        def command(*what):
            return listener.around(lambda: ask(*what))

        def status_becomes(wanted):
            session.wait_for(lambda: ask("status") == wanted, "the status %s" % wanted, seconds=5)

        players = subprocess.run(["playerctl", "-l"], env=session.env, capture_output=True, text=True).stdout.split()
        assert PLAYER in players, "the reader is not on the session bus: %r" % players
        # What a panel that only listens learns: each change the reader signals.
        follower = subprocess.Popen(["playerctl", "-p", PLAYER, "--follow", "metadata", "--format",
                                     "{{status}}|{{title}}"], env=session.env, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, text=True)
        title = ask("metadata", "title")
        print("player interface: title %r, status %s" % (title, ask("status")), flush=True)
        assert title == titles[0], "the title is %r, not %r" % (title, titles[0])
        assert ask("metadata", "xesam:artist") == titles[0].split(" - ")[0]
        length = int(ask("metadata", "mpris:length"))
        assert abs(length / 1e6 - len(renders[0]) / RATE) < 0.1, "the length is %d us" % length
        status_becomes("Playing")
        before = float(ask("position"))
        time.sleep(1.0)
        after = float(ask("position"))
        print("player interface: the position went from %.2f s to %.2f s in a second" % (before, after), flush=True)
        assert 0.7 <= after - before <= 1.3, "the position did not follow the music"

        paused = command("play-pause")
        pause_began = time.time()
        status_becomes("Paused")
        held = float(ask("position"))
        time.sleep(max(0.0, pause_began + PAUSE_SECONDS - time.time()))
        assert float(ask("position")) == held, "the position moved while paused"
        resumed = command("play-pause")
        status_becomes("Playing")
        time.sleep(SETTLED_SECONDS)
        assert listener.now() > resumed[1], \
            "the pause outlasted the sound device, and the disk driver started its file afresh"
        time.sleep(STEP_SECONDS)
        went_next = command("next")
        session.wait_for(lambda: ask("metadata", "title") == titles[1], "the next track's title", seconds=5)
        time.sleep(STEP_SECONDS)
        session.check_alive("player interface")
        recording = listener.recording()
        offset = track_offset(recording, paused[0], renders[0], "player interface: the first track")
        check_pause_and_resume(recording, offset, paused, resumed, renders[0], "player interface: play-pause twice")
        check_starts(recording, went_next, renders[1], "player interface: next")

        command("stop")
        status_becomes("Stopped")
        time.sleep(SETTLED_SECONDS)
        end_process(follower)
        heard = [line.strip() for line in follower.stdout.read().splitlines() if line.strip()]
        print("player interface: a listening panel was told %s" % heard, flush=True)
        told = ["Playing|" + titles[0], "Paused|" + titles[0], "Playing|" + titles[0], "Playing|" + titles[1],
                "Stopped|" + titles[1]]
        # Each change once, in order; a listener may first hear what was already so.
        changes = [line for i, line in enumerate(heard) if i == 0 or line != heard[i - 1]]
        assert changes[-len(told):] == told, "the changes signalled were %s" % heard
        # What a desktop's panel does with the window, and its way to end the player.
        bus_call = ["gdbus", "call", "--session", "--dest", "org.mpris.MediaPlayer2." + PLAYER,
                    "--object-path", "/org/mpris/MediaPlayer2", "--method"]
        subprocess.run(bus_call + ["org.mpris.MediaPlayer2.Raise"], env=session.env, check=True, capture_output=True)
        session.check_alive("raised")
        subprocess.run(bus_call + ["org.mpris.MediaPlayer2.Quit"], env=session.env, check=True, capture_output=True)
        status = session.wait_exit()
        assert status == 0, "exit status %r after Quit" % status
        assert session.screen_size() == (1280, 1024), "Quit did not put the display's mode back"
        print("player interface: Quit ended the reader with status 0 and the display's mode put back", flush=True)


def without_a_session_bus(program, magazine, renders):
    for what, change in (("a bus address that leads nowhere", {"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/bus"}),
                         ("no bus address and no runtime folder", None)):
        with ReaderSession(program, magazine) as session:
            if change is None:
                session.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
                session.env["XDG_RUNTIME_DIR"] = os.path.join(session.tmp, "no-runtime")
            else:
                session.env.update(change)
            session.start()
            time.sleep(STEP_SECONDS)
            session.check_alive(what)
            listener = Listener(session)
            track_offset(listener.recording(), listener.now(), renders[0], "without a session bus (%s)" % what)
            session.click(*EXIT_BUTTON)
            status = session.wait_exit()
            assert status == 0, "%s: exit status %r" % (what, status)
            # Only SDL's disk driver speaks, of the file it writes.
            said = [line for line in session.reader.stderr.read().decode().splitlines()
                    if not line.startswith("CRITICAL: ")]
            assert not said, "%s: the reader said %r" % (what, said)


def main():
    program = sys.argv[1]
    magazine = os.path.dirname(program)
    if not os.path.isfile(os.path.join(magazine, "quorvel.png")):
        raise SystemExit(SKIP)
    for tool in ("playerctl", "gdbus"):
        if shutil.which(tool) is None:
            raise SystemExit(SKIP)
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        raise AssertionError("run under dbus-run-session: the player interface needs a session bus")
    category, tracks = first_category_tracks(magazine, 2)
    renders = [render_as_the_jukebox(t).astype(np.int16) for t in tracks]
    titles = [title_of(category, t) for t in tracks]

    media_keys(program, magazine, renders)
    player_interface(program, magazine, renders, titles)
    without_a_session_bus(program, magazine, renders)
    print("media keys and the player interface press the jukebox's buttons; without a session bus nothing changes")


if __name__ == "__main__":
    main()
