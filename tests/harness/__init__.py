"""What the Python tests and benchmarks share to drive the real reader from
outside: sessions (an X server, a Wayland desktop, a browser, a sound server,
a shipped reader's launcher), waiting, matching recorded music against
libopenmpt's render, and the skin's points by role from the build.

CTest and the Makefile put tests/ and tools/magazine/ on PYTHONPATH, so a
test says `from harness.reader_session import ReaderSession`."""
