"""A magazine made for a test: the demo magazine's skin and one music
category of a few tracks that last a few seconds each, so that a test hears
tracks end by themselves and the jukebox move on without waiting out the
demo's long ones. Each track is a run of notes, one a row (no two pieces of a
quarter second alike), between silences of known lengths at its start and
end.

    tracks = make_short_tracks_magazine(skin_folder, folder)
    reader ... folder"""

import os
import pathlib
import shutil

import synth  # tools/magazine
import tracker
import tunes
from tracker import Pattern, Song

CATEGORY = "Short"
# Ticks per row and tempo: a row lasts 3 * 2.5 / 125 s = 60 ms.
SPEED = 3
TEMPO = 125
ROW_MS = 60
# (file, title, the row of its first note, the row after its last, its rows
# in all, the step between its notes): silences of 0, 3 and 1 rows before
# the notes, and of 13, 11 and 8 rows after them. The jukebox looks at its
# track clock every 100 ms, on beats that start with the track; each track
# lasts 40 ms less than a whole number of them (3.06, 2.46 and 2.16 s), so
# that the next one starts on a known beat, 40 ms after its time is up, even
# when the jukebox takes a while to start it.
TRACKS = [("1-rise.mod", "rise", 0, 38, 51, 5),
          ("2-fall.mod", "fall", 3, 30, 41, 7),
          ("3-turn.mod", "turn", 1, 28, 36, 3)]
LOWEST_NOTE = 60
NOTE_SPAN = 20


def _song(title, first, last, rows, step):
    sample = synth.looped("saw", synth.saw_cycle(32), tunes.MOD_RATE, cycles=4)
    pattern = Pattern(4)
    for row in range(first, last):
        pattern.put(row, 0, note=LOWEST_NOTE + (row * step) % NOTE_SPAN, instrument=1)
    pattern.put(last, 0, effect=tracker.SET_VOLUME, param=0)
    pattern.put(rows - 1, 1, effect=tracker.PATTERN_BREAK, param=0)
    return Song(title, 4, SPEED, TEMPO, [sample], [pattern], [0])


def make_short_tracks_magazine(skin_folder, folder):
    """Writes the magazine into `folder` (which must exist) with the skin of
    the magazine in `skin_folder`; returns its tracks' paths in the
    jukebox's order."""
    shutil.copy2(os.path.join(skin_folder, "quorvel.png"), folder)
    music = pathlib.Path(folder, "MAG", "MUSIC", CATEGORY)
    music.mkdir(parents=True)
    paths = []
    for name, *shape in TRACKS:
        tracker.write_mod(_song(*shape), music / name)
        paths.append(str(music / name))
    return paths
