"""What the Python tests and benchmarks share to drive the real reader from
outside. CTest and the Makefile put tests/ and tools/magazine/ on PYTHONPATH,
so a test says `from harness.reader_session import ReaderSession`.

- reader_session: the reader in an Xvfb of its own, driven with xdotool
- wayland_session: the reader on a headless Weston, natively or through XWayland
- x_clients: which connections a process holds to an X server
- sound_server: a PulseAudio of its own with null sinks, and their recordings
- browser_session: the web reader in headless Chromium over DevTools
- firefox_session: the same in headless Firefox over WebDriver BiDi
- shipped_reader: a shipped reader started by any command, its frames and music checked
- jukebox: the jukebox's playlist, track titles and libopenmpt's render of a track
- sound_matching: music found in a recording, and silence
- waiting: one loop that asks again until a deadline
- skin_points: the window's controls by role, as the build wrote them"""
