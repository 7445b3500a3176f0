"""The real reader loses its X connection while it has switched the display
to 1024 x 768 and a device of its sound server goes and comes back, over
and over. SDL wakes its event loop from the thread that queued an event, a
sound server's thread when a device comes or goes, through a second X
connection; cutting that connection makes the loss met there. The reader is
idle, its sound device closed, so that SDL's sound is all it still holds.
Whichever thread meets the loss, the reader must put the display's own mode
back and end with status 1, saying why, within moments: never hang, never
abort. In the last rounds the main connection is cut as well, so that both
threads may meet the loss at once."""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from harness.reader_session import SKIP, ReaderSession
from harness.sound_server import SoundServer
from harness.x_clients import client_bases
from x_errors_test import lay_magazine

ROUNDS = 4
# From this round on the main connection goes too.
BOTH_FROM_ROUND = 3
# The default device stays; this one comes and goes. (SDL 2.32 reads the
# server's default device as it changes, and fails on a server left with
# none.)
SINKS = ["speakers", "headphones"]
# How long the device comes and goes before the connection is cut.
CHURN_SECONDS = 1.0
# Far beyond what ending takes; a reader still there then hangs.
END_SECONDS = 20


class SinkChurn(threading.Thread):
    """Takes a sink away and gives it back, over and over, until stopped."""

    def __init__(self, server):
        super().__init__(daemon=True)
        self.server = server
        self.stopping = threading.Event()
        self.changes = 0
        self.error = None

    def run(self):
        try:
            while not self.stopping.is_set():
                self.server.remove_sink(SINKS[1])
                self.server.add_sink(SINKS[1])
                self.changes += 2
        except Exception as e:  # noqa: BLE001 - raised again by stop()
            self.error = e

    def stop(self):
        self.stopping.set()
        self.join()
        if self.error is not None:
            raise self.error


def cut_connections(session, main_too):
    """Cuts the reader's second X connection, through which SDL wakes its
    event loop from other threads, and with main_too its main one."""
    session.wait_for(lambda: session.window_id() is not None, "the reader's window")
    main_window = session.window_id()
    bases, mask = client_bases(session.env, session.reader.pid)
    others = [base for base in bases if base != int(main_window, 16) & ~mask]
    assert len(others) == 1 and len(bases) == 2, \
        "the reader holds the X connections %s, its window %s" % ([hex(b) for b in bases], main_window)
    subprocess.run(["xkill", "-id", hex(others[0])], env=session.env, check=True, capture_output=True)
    if main_too:
        # The reader may be gone already, and this one refused then.
        subprocess.run(["xkill", "-id", main_window], env=session.env, capture_output=True)


def thread_stacks(pid):
    if shutil.which("gdb") is None:
        return ""
    return subprocess.run(["gdb", "-batch", "-p", str(pid), "-ex", "thread apply all bt"], capture_output=True,
                          text=True).stdout


def main():
    program = sys.argv[1]
    if shutil.which("xkill") is None:
        raise SystemExit(SKIP)
    folder = tempfile.mkdtemp(prefix="quorvel-lost-display-")
    try:
        # No music: the idle reader closes its sound device.
        lay_magazine(folder, program)
        reader = os.path.join(folder, os.path.basename(program))
        for round_number in range(1, ROUNDS + 1):
            main_too = round_number >= BOTH_FROM_ROUND
            with SoundServer(SINKS) as server, \
                    ReaderSession(reader, folder, screen="1280x1024x24", skin_mode=True) as session:
                session.env.pop("SDL_DISKAUDIOFILE", None)
                session.env.update(server.client_env(), SDL_AUDIODRIVER="pulseaudio")
                session.start()
                session.wait_for(lambda: session.screen_size() == (1024, 768), "the switch to 1024 x 768")
                session.wait_for(lambda: not server.sink_inputs(), "the idle reader to close its sound device")
                churn = SinkChurn(server)
                churn.start()
                try:
                    time.sleep(CHURN_SECONDS)
                    cut_connections(session, main_too)
                    status = session.wait_exit(seconds=END_SECONDS)
                finally:
                    churn.stop()
                if status is None:
                    raise AssertionError("round %d: the reader did not end after its connection was cut; "
                                         "its threads:\n%s" % (round_number, thread_stacks(session.reader.pid)))
                errors = session.reader.stderr.read().decode(errors="replace")
                assert status == 1, "round %d: exit status %r after the connection was cut; errors:\n%s" \
                    % (round_number, status, errors)
                assert "connection to the display was lost" in errors, errors
                assert session.screen_size() == (1280, 1024), \
                    "round %d: the display's mode was not put back" % round_number
                print("round %d (%s cut): status 1, the mode put back, %d device changes meanwhile"
                      % (round_number, "both connections" if main_too else "the second connection",
                         churn.changes), flush=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("a lost connection while the sound device comes and goes: the mode put back and status 1, every time")


if __name__ == "__main__":
    main()
