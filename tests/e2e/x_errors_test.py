"""The reader's X connection when the server turns against it. Requests the
server refuses (BadWindow), made through the reader's SDL backend: each
kind is written once to the error output and the program carries on. The
real reader's connection cut (xkill) while it has switched the display to
1024 x 768: it puts the display's own mode back and ends with status 1,
saying why."""

import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

from harness.reader_session import SKIP, ReaderSession


def lay_magazine(folder, program):
    shutil.copy(program, folder)
    Image.new("RGB", (640, 480), (0, 90, 0)).save(os.path.join(folder, "quorvel.png"))
    os.makedirs(os.path.join(folder, "MAG", "HIRES", "Pictures"))
    with open(os.path.join(folder, "MAG", "HIRES", "Pictures", "damaged.png"), "wb") as picture:
        picture.write(b"\x89PNG not really")


def boxes(session):
    return [wid for wid, g in session.windows().items() if g[2:] != (1024, 768)]


def main():
    program, probe_program = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="quorvel-x-errors-")
    try:
        lay_magazine(folder, program)
        reader = os.path.join(folder, os.path.basename(program))

        with ReaderSession(reader, folder) as session:
            probe = subprocess.run([probe_program], env=session.env, capture_output=True, text=True, timeout=60)
            if probe.returncode == SKIP:
                raise SystemExit(SKIP)
            assert probe.returncode == 0 and probe.stdout == "alive\n", \
                "status %d, output %r, errors:\n%s" % (probe.returncode, probe.stdout, probe.stderr)
            refusals = [line for line in probe.stderr.splitlines() if "refused a request" in line]
            assert len(refusals) == 2, "not one line for each kind of refusal:\n" + probe.stderr
            assert "request 25." in refusals[0] and "request 8." in refusals[1], refusals

        with ReaderSession(reader, folder, screen="1280x1024x24", skin_mode=True) as session:
            session.start()
            session.wait_for(lambda: session.screen_size() == (1024, 768), "the switch to 1024 x 768")
            subprocess.run(["xkill", "-id", session.window_id()], env=session.env, check=True,
                           capture_output=True)
            status = session.wait_exit()
            errors = session.reader.stderr.read().decode(errors="replace")
            assert status == 1, "exit status %r after the connection was cut; errors:\n%s" % (status, errors)
            assert "connection to the display was lost" in errors, errors
            assert session.screen_size() == (1280, 1024), "the display's mode was not put back"
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("refused requests: logged once each, carried on; a cut connection: mode put back, status 1")


if __name__ == "__main__":
    main()
