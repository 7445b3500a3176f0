"""How the windows draw on Xvfb, whose OpenGL is Mesa's software rasterizer:
through SDL's software renderer, the main window and a box's alike; a
renderer named in SDL_RENDER_DRIVER is used as named. (The other end-to-end
tests show what the software renderer draws, pixel for pixel.)"""

import os
import subprocess
import sys

from harness.reader_session import ReaderSession


def renderers(probe, env):
    run = subprocess.run([probe], env=env, capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, "status %d: %s" % (run.returncode, run.stderr)
    return run.stdout.split()


def main():
    probe = sys.argv[1]
    with ReaderSession(probe, os.path.dirname(probe)) as session:
        drawn = renderers(probe, session.env)
        assert drawn == ["software", "software"], drawn
        named = renderers(probe, dict(session.env, SDL_RENDER_DRIVER="opengl"))
        assert named == ["opengl", "opengl"], named


if __name__ == "__main__":
    main()
