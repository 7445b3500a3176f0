"""A small tracker song model and writers for ProTracker MOD and FastTracker 2 XM.

Notes are MIDI numbers (60 is middle C) and each Sample knows at which rate it
sounds at which pitch; the writers turn that into periods, relative notes and
finetunes, so one song description plays in tune in either format.
"""

import math
import struct
from dataclasses import dataclass, field

import numpy as np

NOTE_OFF = "off"

# Effect numbers shared by both formats.
ARPEGGIO = 0x0
VIBRATO = 0x4
VOLUME_SLIDE = 0xA
SET_VOLUME = 0xC
PATTERN_BREAK = 0xD
SET_SPEED = 0xF  # below 32 the ticks per row, from 32 on the tempo

MOD_ROWS = 64


@dataclass
class Cell:
    note: object = None        # MIDI number, NOTE_OFF or None
    instrument: int = 0        # 1-based, 0 for none
    volume: object = None      # 0..64 or None
    effect: int = 0
    param: int = 0


class Pattern:
    def __init__(self, channels, rows=MOD_ROWS):
        self.rows = rows
        self.channels = channels
        self.cells = [[Cell() for _ in range(channels)] for _ in range(rows)]

    def cell(self, row, channel):
        return self.cells[row][channel]

    def played_rows(self):
        """Rows played before a pattern break leaves the pattern."""
        for index, row in enumerate(self.cells):
            if any(cell.effect == PATTERN_BREAK for cell in row):
                return index + 1
        return self.rows

    def put(self, row, channel, note=None, instrument=0, volume=None, effect=None, param=0):
        """Writes the given fields into a cell, leaving the others as they are."""
        cell = self.cells[row][channel]
        if note is not None:
            cell.note = note
        if instrument:
            cell.instrument = instrument
        if volume is not None:
            cell.volume = volume
        if effect is not None:
            cell.effect, cell.param = effect, param


@dataclass
class Song:
    title: str
    channels: int
    speed: int                  # ticks per row
    tempo: int                  # beats per minute in the trackers' sense: 2.5 / tempo seconds per tick
    samples: list
    patterns: list = field(default_factory=list)
    order: list = field(default_factory=list)

    def seconds(self):
        """Play time with the song's own speed and tempo, for checking while composing."""
        rows = sum(self.patterns[index].played_rows() for index in self.order)
        return rows * self.speed * 2.5 / self.tempo


# ------------------------------------------------------------------ MOD

# ProTracker's periods for finetune 0, from C-1 to B-3.
MOD_PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
               428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
               214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]
PAL_CLOCK = 7093789.2
# Rate of C-2 (period 428), the note at index 12.
MOD_C2_RATE = PAL_CLOCK / (2 * 428)
MOD_SAMPLES = 31
MOD_MAX_SAMPLE_BYTES = 2 * 0xFFFF


def _mod_tuning(sample):
    """(index offset, finetune) that map MIDI notes to period indexes for a sample."""
    exact = 12 + 12 * math.log2(sample.rate / MOD_C2_RATE) - sample.root
    offset = round(exact)
    finetune = max(-8, min(7, round((exact - offset) * 8)))
    return offset, finetune


def _to_8bit(data):
    return np.clip(np.round(np.asarray(data) * 127), -128, 127).astype(np.int8)


def _text(value, length):
    return value.encode("ascii")[:length].ljust(length, b"\0")


def write_mod(song, path):
    if song.channels != 4:
        raise ValueError("a ProTracker module has four channels")
    if len(song.samples) > MOD_SAMPLES:
        raise ValueError("a ProTracker module holds at most 31 samples")
    tunings = [_mod_tuning(sample) for sample in song.samples]

    out = bytearray(_text(song.title, 20))
    sample_data = []
    for index in range(MOD_SAMPLES):
        if index >= len(song.samples):
            out += _text("", 22) + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
            continue
        sample = song.samples[index]
        data = _to_8bit(sample.data)
        if len(data) % 2:
            data = np.append(data, np.int8(0))
        if len(data) > MOD_MAX_SAMPLE_BYTES:
            raise ValueError(f"sample {sample.name} is too long for a ProTracker module")
        if sample.loop_length and (sample.loop_start % 2 or sample.loop_length % 2):
            raise ValueError(f"sample {sample.name} must loop on whole words")
        loop_start, loop_words = (sample.loop_start // 2, sample.loop_length // 2) if sample.loop_length else (0, 1)
        finetune = tunings[index][1] & 0x0F
        out += _text(sample.name, 22) + struct.pack(">HBBHH", len(data) // 2, finetune, sample.volume,
                                                    loop_start, loop_words)
        sample_data.append(data.tobytes())

    out += bytes([len(song.order), 127])
    out += bytes(song.order) + bytes(128 - len(song.order))
    out += b"M.K."
    start = _mod_start_cells(song)
    for index, pattern in enumerate(song.patterns[:max(song.order) + 1]):
        if pattern.rows != MOD_ROWS:
            raise ValueError("ProTracker patterns have 64 rows")
        for row_index, row in enumerate(pattern.cells):
            for channel, cell in enumerate(row):
                if index == song.order[0] and row_index == 0 and channel in start:
                    cell = start[channel]
                out += _mod_cell(cell, song, tunings)
    for data in sample_data:
        out += data
    with open(path, "wb") as file:
        file.write(out)


def _mod_start_cells(song):
    """The first row's cells with the song's speed and tempo added.

    A ProTracker module has no header field for them, so they go into two
    cells of the first row that have no effect of their own.
    """
    first_row = song.patterns[song.order[0]].cells[0]
    free = [channel for channel, cell in enumerate(first_row)
            if not cell.effect and not cell.param and cell.volume is None]
    if len(free) < 2:
        raise ValueError("the first row needs two cells without effects for the speed and the tempo")
    cells = {}
    for channel, value in zip(free, (song.speed, song.tempo)):
        original = first_row[channel]
        cells[channel] = Cell(original.note, original.instrument, None, SET_SPEED, value)
    return cells


def _mod_cell(cell, song, tunings):
    period = 0
    effect, param = cell.effect, cell.param
    if cell.note == NOTE_OFF:
        effect, param = SET_VOLUME, 0  # ProTracker has no key-off: silence the channel instead
    elif cell.note is not None:
        if not cell.instrument:
            raise ValueError("a note needs its instrument in these songs")
        index = cell.note + tunings[cell.instrument - 1][0]
        if not 0 <= index < len(MOD_PERIODS):
            raise ValueError(f"note {cell.note} is out of the range of {song.samples[cell.instrument - 1].name}")
        period = MOD_PERIODS[index]
    if cell.volume is not None and cell.note != NOTE_OFF:
        if effect or param:
            raise ValueError("a ProTracker cell holds a volume or an effect, not both")
        effect, param = SET_VOLUME, cell.volume
    instrument = cell.instrument
    return bytes([(instrument & 0xF0) | (period >> 8), period & 0xFF,
                  ((instrument & 0x0F) << 4) | effect, param])


# ------------------------------------------------------------------- XM

XM_C4_RATE = 8363.0
XM_C4_NOTE = 49
XM_NOTE_OFF = 97
XM_MIDI_OFFSET = 11          # XM note 49 (C-4) is MIDI 60
XM_HEADER_SIZE = 276         # from the header-size field to the end of the order table
XM_INSTRUMENT_HEADER_SIZE = 263
XM_SAMPLE_HEADER_SIZE = 40
XM_ENVELOPE_POINTS = 12
XM_LINEAR_FREQUENCIES = 1
XM_LOOP_FORWARD = 1
XM_16BIT = 0x10
XM_VOLUME_COLUMN_SET = 0x10  # 0x10..0x50 set the volume 0..64
XM_ENVELOPE_ON = 1
XM_ENVELOPE_SUSTAIN = 2


def _xm_tuning(sample):
    """(relative note, finetune) so that MIDI note n plays at the sample's pitch."""
    exact = 12 * math.log2(sample.rate / XM_C4_RATE) + 60 - sample.root
    relative = math.floor(exact)
    finetune = round((exact - relative) * 128)
    if finetune >= 128:
        relative, finetune = relative + 1, finetune - 128
    if finetune > 127 - 64:  # finetune is signed: fold the upper half onto the next note
        relative, finetune = relative + 1, finetune - 128
    return relative, finetune


def _xm_pattern(pattern):
    packed = bytearray()
    for row in pattern.cells:
        for cell in row:
            note = 0
            if cell.note == NOTE_OFF:
                note = XM_NOTE_OFF
            elif cell.note is not None:
                note = cell.note - XM_MIDI_OFFSET
                if not 1 <= note < XM_NOTE_OFF:
                    raise ValueError(f"note {cell.note} is out of the XM range")
            volume = 0 if cell.volume is None else XM_VOLUME_COLUMN_SET + cell.volume
            fields = [note, cell.instrument, volume, cell.effect, cell.param]
            mask = sum(1 << bit for bit, value in enumerate(fields) if value)
            # A packed cell starts with a byte whose top bit is set and whose low
            # bits say which of the five fields follow.
            packed.append(0x80 | mask)
            packed += bytes(value for value in fields if value)
    return struct.pack("<IBHH", 9, 0, pattern.rows, len(packed)) + packed


def _xm_delta16(data):
    values = np.clip(np.round(np.asarray(data) * 32767), -32768, 32767).astype(np.int64)
    deltas = np.diff(values, prepend=0)
    return ((deltas + 0x8000) % 0x10000 - 0x8000).astype("<i2").tobytes()


def _xm_instrument(sample):
    header = bytearray(struct.pack("<I", XM_INSTRUMENT_HEADER_SIZE))
    header += _text(sample.name, 22) + bytes([0]) + struct.pack("<H", 1)
    header += struct.pack("<I", XM_SAMPLE_HEADER_SIZE)
    header += bytes(96)  # every note plays the one sample
    points = sample.envelope[:XM_ENVELOPE_POINTS]
    envelope = bytearray()
    for tick, level in points:
        envelope += struct.pack("<HH", tick, level)
    header += envelope.ljust(48, b"\0") + bytes(48)  # volume then panning envelope
    volume_type = 0
    if points:
        volume_type = XM_ENVELOPE_ON | (XM_ENVELOPE_SUSTAIN if sample.sustain_point >= 0 else 0)
    header += bytes([len(points), 0, max(sample.sustain_point, 0), 0, 0, 0, 0, 0, volume_type, 0])
    header += bytes(4)  # no auto-vibrato
    header += struct.pack("<HH", sample.fadeout, 0)
    header = header.ljust(XM_INSTRUMENT_HEADER_SIZE, b"\0")

    relative, finetune = _xm_tuning(sample)
    data = _xm_delta16(sample.data)
    loop_type = XM_LOOP_FORWARD if sample.loop_length else 0
    header += struct.pack("<IIIBbBBbB", len(data), sample.loop_start * 2, sample.loop_length * 2,
                          sample.volume, finetune, loop_type | XM_16BIT, sample.panning, relative, 0)
    header += _text(sample.name, 22)
    return header + data


def write_xm(song, path):
    out = bytearray(b"Extended Module: " + _text(song.title, 20) + b"\x1a" + _text("Quorvel composer", 20))
    out += struct.pack("<HIHHHHHHHH", 0x0104, XM_HEADER_SIZE, len(song.order), 0, song.channels,
                       len(song.patterns), len(song.samples), XM_LINEAR_FREQUENCIES, song.speed, song.tempo)
    out += bytes(song.order) + bytes(256 - len(song.order))
    for pattern in song.patterns:
        if pattern.channels != song.channels:
            raise ValueError("every pattern needs the song's channel count")
        out += _xm_pattern(pattern)
    for sample in song.samples:
        out += _xm_instrument(sample)
    with open(path, "wb") as file:
        file.write(out)
