"""The composer's notation: writes melodies, chords, bass lines and drums into patterns.

A line of music is a string of tokens, one per note, each lasting some rows:

    "E5:4 G5:2 E5@40:2 r:4 ^"   note E5 for 4 rows, G5 for 2, E5 at volume 40 for 2,
                                 4 rows of nothing, then a note-off
    "~:4"                        4 rows on which the previous note just rings on

A drum line has one character per row: each letter strikes one drum of a kit,
"." is a silent row and "|" only separates bars for the eye.
"""

from tracker import ARPEGGIO, NOTE_OFF, PATTERN_BREAK, VOLUME_SLIDE

NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "sus2": (0, 2, 7), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14), "6": (0, 4, 7, 9),
}


def note(name):
    """MIDI number of a note name such as C4 (middle C, 60), F#3 or Bb5."""
    step = NOTE_STEPS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def chord(name, octave=3):
    """(root MIDI number, intervals) of a chord name such as Am, F#m7 or Cmaj7."""
    length = 2 if len(name) > 1 and name[1] in "#b" else 1
    root = note(name[:length] + str(octave))
    return root, CHORD_SHAPES[name[length:]]


def _parse_token(token):
    length = 1
    if ":" in token:
        token, count = token.split(":")
        length = int(count)
    volume = None
    if "@" in token:
        token, level = token.split("@")
        volume = int(level)
    return token, volume, length


def line(pattern, channel, row, text, instrument, volume=None, transpose=0):
    """Writes a line of music from `row` on; returns the row after its last token."""
    for token in text.split():
        name, level, length = _parse_token(token)
        if name == "^":
            pattern.put(row, channel, note=NOTE_OFF)
        elif name not in ("r", "~"):
            level = volume if level is None else level
            pattern.put(row, channel, note=note(name) + transpose, instrument=instrument, volume=level)
        row += length
    return row


def drums(pattern, channel, row, text, kit):
    """Writes a drum line; kit maps a letter to (instrument, MIDI note, volume)."""
    for char in text:
        if char == "|":
            continue
        if char in kit:
            instrument, pitch, level = kit[char]
            pattern.put(row, channel, note=pitch, instrument=instrument, volume=level)
        elif char != ".":
            raise ValueError(f"no drum for {char!r}")
        row += 1
    return row


def arpeggio_chords(pattern, channel, row, chords, rows_each, instrument, octave=4):
    """Chip-style chords: the root note with the arpeggio effect running over its third and fifth.

    The effect only lasts the row it is written on, so it is repeated on every row.
    """
    for name in chords:
        root, shape = chord(name, octave)
        param = (shape[1] << 4) | shape[2]
        pattern.put(row, channel, note=root, instrument=instrument, effect=ARPEGGIO, param=param)
        for step in range(1, rows_each):
            pattern.put(row + step, channel, effect=ARPEGGIO, param=param)
        row += rows_each
    return row


def bass(pattern, channel, row, chords, rhythm, instrument, octave=2, volume=None):
    """A bass line from chord names, one chord per repetition of the rhythm.

    The rhythm has one character per row: R the root, 3 the third, 5 the fifth,
    8 the root an octave up, - a row below the root (a passing note), ^ a
    note-off and . a row on which the last note rings on.
    """
    for name in chords:
        root, shape = chord(name, octave)
        for char in rhythm:
            pitch = {"R": root, "3": root + shape[1], "5": root + shape[2], "8": root + 12,
                     "-": root - 2}.get(char)
            if pitch is not None:
                pattern.put(row, channel, note=pitch, instrument=instrument, volume=volume)
            elif char == "^":
                pattern.put(row, channel, note=NOTE_OFF)
            elif char != ".":
                raise ValueError(f"unknown bass step {char!r}")
            row += 1
    return row


def echo(pattern, source, target, delay, volume, rows=None):
    """Copies the notes of one channel into another, later and softer: a tracker echo."""
    rows = pattern.rows if rows is None else rows
    for row in range(rows - delay):
        cell = pattern.cell(row, source)
        if cell.note is not None:
            pattern.put(row + delay, target, note=cell.note, instrument=cell.instrument, volume=volume)


def fade_out(pattern, channels, row, end, every=3):
    """Slides the volume of the given channels down between `row` and `end`: an ending that dies away.

    A slide lasts only the row it is written on and takes one step per tick,
    so writing the gentlest slide on every few rows sets how slow the fade is.
    """
    for each_row in range(row, end, every):
        for channel in channels:
            pattern.put(each_row, channel, effect=VOLUME_SLIDE, param=0x01)


def end_song(pattern, row, channel):
    """Breaks out of the last pattern at `row`: with no order after it, the song ends there."""
    pattern.put(row, channel, effect=PATTERN_BREAK, param=0)
