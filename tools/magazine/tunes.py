"""The tunes of the demo magazine, each written out note by note.

Every tune is a function that returns a tracker.Song. TUNES lists where each
one goes in the magazine. Rows are sixteenth notes: a bar is 16 rows and a
64-row pattern holds four bars.
"""

import synth
import tracker
from compose import arpeggio_chords, bass, chord, drums, echo, end_song, fade_out, line
from tracker import NOTE_OFF, VIBRATO, Pattern, Song

BAR = 16
# ProTracker plays a sample at its own rate when struck at C-3, which is where
# the writer puts middle C for samples made at this rate.
MOD_RATE = 2 * tracker.MOD_C2_RATE
# With 128 samples per cycle this rate makes the cycle sound at middle C exactly.
XM_CYCLE = 128
XM_RATE = 261.6256 * XM_CYCLE


def _kit(kick, snare, hat, open_hat=None, k=64, s=52, h=26, o=30):
    kit = {"k": (kick, 60, k), "s": (snare, 60, s), "h": (hat, 60, h), "g": (snare, 60, s // 2)}
    if open_hat:
        kit["o"] = (open_hat, 60, o)
    return kit


# ------------------------------------------------------------ Chiptunes

def pixel_sunrise():
    """A bright C major chip tune: square lead, arpeggio chords, triangle bass."""
    samples = [
        synth.looped("square lead", synth.pulse_cycle(32, 0.5), MOD_RATE, cycles=8, volume=30),
        synth.looped("thin arpeggio", synth.pulse_cycle(32, 0.25), MOD_RATE, cycles=8, volume=20),
        synth.looped("triangle bass", synth.triangle_cycle(128), MOD_RATE, cycles=2, volume=52),
        synth.kick(MOD_RATE, volume=64),
        synth.snare(MOD_RATE, volume=64),
        synth.hihat(MOD_RATE, volume=64),
        synth.hihat(MOD_RATE, seconds=0.25, decay=14, seed=5, name="open hat", volume=64),
    ]
    LEAD, ARP, BASS, KICK, SNARE, HAT, OPEN = range(1, 8)
    kit = _kit(KICK, SNARE, HAT, OPEN)
    song = Song("Pixel Sunrise", 4, speed=6, tempo=125, samples=samples)

    verse_chords = ["C", "Am", "F", "G"]
    chorus_chords = [["F", "G", "Em", "Am"], ["F", "G", "C", "C"]]
    beat = "k.h.s.h.k.k.s.h." * 3 + "k.h.s.h.k.s.s.ss"
    bounce = "R.R.8.R.5.R.8.5."

    def pattern(chords, melody=None, drum_line=beat, rhythm=bounce, vibrato_rows=()):
        p = Pattern(4)
        if melody:
            line(p, 0, 0, melody, LEAD)
            for row in vibrato_rows:
                p.put(row, 0, effect=VIBRATO, param=0x34)
        arpeggio_chords(p, 1, 0, chords, BAR, ARP)
        bass(p, 2, 0, chords, rhythm, BASS)
        drums(p, 3, 0, drum_line, kit)
        song.patterns.append(p)
        return len(song.patterns) - 1

    intro = pattern(verse_chords, drum_line="..h...h...h...h." * 3 + "..h...h.s...s.ss",
                    rhythm="R.......5.......")
    verse1 = pattern(verse_chords, "E5:4 G5:2 E5:2 D5:2 C5:2 D5:4  C5:4 E5:4 A5:6 G5:2 "
                                   "F5:4 A5:2 G5:2 F5:2 E5:2 C5:4  D5:6 E5:2 D5:4 B4:4")
    verse2 = pattern(verse_chords, "E5:4 G5:2 E5:2 A5:4 G5:2 E5:2  A5:6 G5:2 E5:4 C5:4 "
                                   "F5:2 G5:2 A5:4 G5:4 F5:4  G5:10 F5:2 E5:2 D5:2")
    chorus1 = pattern(chorus_chords[0], "A4:4 C5:4 F5:4 E5:2 D5:2  D5:4 B4:4 G4:4 D5:4 "
                                        "E5:4 G5:4 B5:4 A5:2 G5:2  A5:12 ^:4",
                      drum_line="k.h.s.hkk.h.s.ho" * 4)
    chorus2 = pattern(chorus_chords[1], "A5:4 G5:2 F5:2 C5:4 F5:4  G5:4 F5:2 E5:2 D5:4 B4:4 "
                                        "C5:4 E5:4 G5:4 E5:4  C5:12 ^:4",
                      drum_line="k.h.s.hkk.h.s.ho" * 3 + "k.s.s.ssk.ssssss")
    bridge = pattern(["Am", "F", "C", "G"], "C5:8 B4:4 A4:4  A4:8 C5:4 F5:4  E5:8 D5:4 C5:4  D5:12 ^:4",
                     drum_line="k...h...s...h..." * 3 + "k...h...s.s.ssss",
                     rhythm="R...........5...", vibrato_rows=(2, 3, 4, 5, 6, 7, 34, 35, 36, 37, 38, 39))

    # The ending: one long C chord that dies away, then silence to the last row.
    ending = Pattern(4)
    line(ending, 0, 0, "C5:16", LEAD)
    arpeggio_chords(ending, 1, 0, ["C"], 16, ARP)
    line(ending, 1, 16, "E4:32", ARP)
    line(ending, 2, 0, "C2:48", BASS)
    drums(ending, 3, 0, "k...............", kit)
    fade_out(ending, (0, 1, 2), 16, 48, every=3)
    for channel in range(3):
        ending.put(48, channel, note=NOTE_OFF)
    end_song(ending, 50, 3)
    song.patterns.append(ending)

    song.order = [intro, verse1, verse2, chorus1, chorus2, bridge, verse1, verse2, chorus1, chorus2,
                  len(song.patterns) - 1]
    return song


def ice_cavern():
    """A driving A minor chip tune with a harmonic-minor turn and an echoing breakdown."""
    samples = [
        synth.looped("saw lead", synth.saw_cycle(32, brightness=0.7), MOD_RATE, cycles=8, volume=36),
        synth.looped("square arpeggio", synth.pulse_cycle(32, 0.5), MOD_RATE, cycles=8, volume=18),
        synth.looped("pulse bass", synth.pulse_cycle(128, 0.3), MOD_RATE, cycles=2, volume=44),
        synth.kick(MOD_RATE, volume=64),
        synth.snare(MOD_RATE, volume=64),
        synth.hihat(MOD_RATE, volume=64),
        synth.hihat(MOD_RATE, seconds=0.25, decay=14, seed=5, name="open hat", volume=64),
    ]
    LEAD, ARP, BASS, KICK, SNARE, HAT, OPEN = range(1, 8)
    kit = _kit(KICK, SNARE, HAT, OPEN, s=48, h=24)
    song = Song("Ice Cavern", 4, speed=6, tempo=140, samples=samples)

    drive = "k.h.s.hkk.h.s.h." * 3 + "k.hks.h.k.s.ssss"
    run = "R.R.8.R.R.R.8.5."

    def pattern(chords, melody=None, drum_line=drive, rhythm=run, arps=True, echo_lead=False):
        p = Pattern(4)
        if melody:
            line(p, 0, 0, melody, LEAD)
        if arps:
            arpeggio_chords(p, 1, 0, chords, BAR, ARP)
        elif echo_lead:
            echo(p, 0, 1, 3, 14)
        bass(p, 2, 0, chords, rhythm, BASS)
        drums(p, 3, 0, drum_line, kit)
        song.patterns.append(p)
        return len(song.patterns) - 1

    minor = ["Am", "F", "C", "G"]
    turn = ["Dm", "Am", "E", "E"]
    melody_a = ("A4:2 C5:2 E5:4 D5:2 C5:2 B4:2 C5:2  A4:4 F5:4 E5:4 C5:4 "
                "G4:2 C5:2 E5:4 G5:4 E5:4  D5:6 B4:2 G4:4 B4:4")
    melody_b = ("F5:4 E5:2 D5:2 A4:4 D5:4  C5:4 B4:2 A4:2 E5:8 "
                "G#4:2 B4:2 E5:4 G#5:4 B5:4  A5:2 G#5:2 F5:2 E5:2 D5:2 B4:2 G#4:4")
    intro = pattern(minor, drum_line="..h...h...h...h." * 3 + "..h...h.s.s.ssss", rhythm="R.......R.......")
    verse_a = pattern(minor, melody_a)
    verse_b = pattern(turn, melody_b)
    chorus_a = pattern(["F", "G", "Em", "Am"], "A5:4 G5:2 F5:2 E5:4 C5:4  D5:4 E5:2 F5:2 G5:4 B5:4 "
                                               "G5:4 E5:2 D5:2 B4:4 G5:4  A5:12 ^:4",
                       drum_line="k.hks.h.k.hks.ho" * 4)
    chorus_b = pattern(["F", "G", "E", "Am"], "A5:4 G5:2 F5:2 E5:4 F5:4  G5:4 F5:2 E5:2 D5:4 B4:4 "
                                              "G#5:4 E5:4 B4:4 G#4:4  A4:12 ^:4",
                       drum_line="k.hks.h.k.hks.ho" * 3 + "k.s.s.ssk.ssssss")
    breakdown = pattern(minor, melody_a, drum_line="..h...h...h...h." * 4, rhythm="R...............",
                        arps=False, echo_lead=True)

    ending = Pattern(4)
    line(ending, 0, 0, "A4:2 C5:2 E5:2 A5:10", LEAD)
    arpeggio_chords(ending, 1, 0, ["Am"], 16, ARP)
    line(ending, 1, 16, "C5:32", ARP)
    line(ending, 2, 0, "A1:48", BASS)
    drums(ending, 3, 0, "k...............", kit)
    fade_out(ending, (0, 1, 2), 16, 48, every=3)
    for channel in range(3):
        ending.put(48, channel, note=NOTE_OFF)
    end_song(ending, 50, 3)
    song.patterns.append(ending)

    song.order = [intro, verse_a, verse_b, chorus_a, chorus_b, breakdown, verse_a, verse_b,
                  chorus_a, chorus_b, len(song.patterns) - 1]
    return song


# Chip waves with fewer harmonics than the cycle could hold sound round rather than shrill.
CHIP_HARMONICS = 14


def _chip_xm_samples():
    def chip(name, duty, volume, panning, envelope, sustain_point, fadeout):
        wave = synth.pulse_cycle(XM_CYCLE, duty, CHIP_HARMONICS)
        return synth.looped(name, wave, XM_RATE, cycles=4, volume=volume, panning=panning,
                            envelope=envelope, sustain_point=sustain_point, fadeout=fadeout)

    lead_envelope = [(0, 64), (6, 46), (40, 38)]
    return [
        chip("pulse lead", 0.5, 64, 112, lead_envelope, 2, 1200),
        chip("pulse echo", 0.5, 64, 176, lead_envelope, 2, 1200),
        chip("pulse chords", 0.25, 34, 80, [(0, 64), (16, 40)], 1, 2000),
        chip("pluck bass", 0.4, 64, 128, [(0, 64), (10, 44), (40, 34)], 2, 3000),
        synth.kick(XM_RATE, volume=64),
        synth.snare(XM_RATE, volume=50, panning=140),
        synth.hihat(XM_RATE, volume=64, panning=160),
    ]


def byte_parade():
    """A cheerful G major march for six channels, with an echo on the lead."""
    song = Song("Byte Parade", 6, speed=6, tempo=130, samples=_chip_xm_samples())
    LEAD, ECHO, ARP, BASS, KICK, SNARE, HAT = range(1, 8)
    kit = {"k": (KICK, 60, 64), "s": (SNARE, 60, 60), "h": (HAT, 60, 26), "g": (SNARE, 60, 28)}
    hats = "..h...h...h...h." * 4

    def pattern(chords, melody=None, beat="k...s...k.k.s..." * 3 + "k...s...k.s.s.gg", rhythm="R.R.5.R.R.R.5.8."):
        p = Pattern(6)
        if melody:
            line(p, 0, 0, melody, LEAD)
            echo(p, 0, 1, 3, 26)
            for row in range(p.rows):
                if p.cell(row, 1).note is not None:
                    p.cell(row, 1).instrument = ECHO
        arpeggio_chords(p, 2, 0, chords, BAR, ARP)
        bass(p, 3, 0, chords, rhythm, BASS)
        drums(p, 4, 0, beat, kit)
        drums(p, 5, 0, hats, kit)
        song.patterns.append(p)
        return len(song.patterns) - 1

    home = ["G", "D", "Em", "C"]
    away = ["C", "D", "G", "G"]
    tune_a = ("B4:4 D5:4 G5:6 F#5:2  F#5:4 E5:2 D5:2 A4:8  B4:4 E5:4 G5:4 F#5:2 E5:2  "
              "E5:6 D5:2 C5:4 E5:4")
    tune_b = "E5:4 G5:4 C6:6 B5:2  A5:4 F#5:4 D5:4 A5:4  B5:6 A5:2 G5:4 D5:4  G5:12 ^:4"
    tune_c = ("G5:2 F#5:2 E5:4 B4:4 E5:4  F#5:2 E5:2 D5:4 A4:4 D5:4  "
              "E5:2 D5:2 C5:4 G4:4 C5:4  D5:8 F#5:4 A5:4")
    intro = pattern(home, beat="k.......k.......k.......k...s.gg")
    verse = pattern(home, tune_a)
    answer = pattern(away, tune_b)
    middle = pattern(["Em", "Bm", "C", "D"], tune_c, beat="k...s...k...s..." * 3 + "k...s...s.s.ssss",
                     rhythm="R...R...5...R...")
    ending = Pattern(6)
    line(ending, 0, 0, "G5:2 D5:2 B4:2 G4:2 G5:8 ^:4", LEAD)
    arpeggio_chords(ending, 2, 0, ["G"], BAR, ARP)
    line(ending, 3, 0, "G2:2 D2:2 G1:12 ^:2", BASS)
    drums(ending, 4, 0, "k.s.k.s.k.......", kit)
    ending.put(BAR, 2, note=NOTE_OFF)
    end_song(ending, 36, 5)
    song.patterns.append(ending)
    song.order = [intro, verse, answer, verse, answer, middle, verse, answer, middle, answer,
                  len(song.patterns) - 1]
    return song


# -------------------------------------------------------------- Ambient

def _pad(name, panning):
    # A slow swell that holds while the key is down and fades over a few seconds after.
    return synth.detuned_pad(name, XM_RATE, XM_CYCLE, harmonics=9, volume=40, panning=panning,
                             envelope=[(0, 0), (30, 40), (70, 52), (190, 0)], sustain_point=2,
                             fadeout=300)


def northern_lights():
    """Slow pads in D major under a glassy bell, with an echo drifting behind it."""
    samples = [
        _pad("pad left", 72), _pad("pad middle", 128), _pad("pad right", 184),
        synth.looped("sub bass", synth.sine_cycle(XM_CYCLE, second=0.3, third=0.1), XM_RATE, cycles=2,
                     volume=64, envelope=[(0, 0), (4, 64), (30, 56), (60, 0)], sustain_point=2, fadeout=800),
        synth.fm_tone("bell", XM_RATE, XM_CYCLE, seconds=2.6, ratio=2.0, index=2.4, index_decay=2.5,
                      amp_decay=1.6, volume=56, panning=110),
        synth.fm_tone("bell echo", XM_RATE, XM_CYCLE, seconds=2.6, ratio=2.0, index=1.6, index_decay=2.5,
                      amp_decay=1.6, volume=56, panning=170),
        synth.shaker(XM_RATE, volume=52, panning=150),
        synth.kick(XM_RATE, volume=44),
    ]
    PAD_L, PAD_M, PAD_R, SUB, BELL, BELL_ECHO, SHAKER, KICK = range(1, 9)
    song = Song("Northern Lights", 8, speed=6, tempo=100, samples=samples)
    kit = {"s": (SHAKER, 60, 30), "t": (SHAKER, 60, 18), "k": (KICK, 60, 40)}
    # Close voicings that move by steps from chord to chord, with the root in the bass.
    voicings = {
        "Dmaj7": ("F#4", "A4", "C#5", "D2"), "Bm7": ("F#4", "A4", "D5", "B1"),
        "Gmaj7": ("F#4", "B4", "D5", "G1"), "A": ("E4", "A4", "C#5", "A1"),
        "Asus4": ("E4", "A4", "D5", "A1"), "Em7": ("E4", "G4", "D5", "E2"),
        "F#m7": ("E4", "A4", "C#5", "F#1"),
    }

    def pattern(chords, melody=None, groove=None, sub_rhythm=None):
        p = Pattern(8)
        held = [None, None, None]
        for bar, name in enumerate(chords):
            top = voicings[name]
            row = bar * BAR
            for channel, (pitch, instrument) in enumerate(zip(top[:3], (PAD_L, PAD_M, PAD_R))):
                # A voice that keeps its note from one chord to the next holds it
                # rather than swelling again from silence.
                if pitch != held[channel]:
                    line(p, channel, row, pitch, instrument)
                    held[channel] = pitch
            line(p, 3, row, sub_rhythm or f"{top[3]}:12 ^:4", SUB)
        if melody:
            line(p, 4, 0, melody, BELL)
            echo(p, 4, 5, 6, 22)
            for row in range(p.rows):
                if p.cell(row, 5).note is not None:
                    p.cell(row, 5).instrument = BELL_ECHO
        if groove:
            drums(p, 6, 0, groove[0], kit)
            drums(p, 7, 0, groove[1], kit)
        song.patterns.append(p)
        return len(song.patterns) - 1

    home = ["Dmaj7", "Bm7", "Gmaj7", "A"]
    lift = ["Em7", "F#m7", "Gmaj7", "Asus4"]
    shimmer = ("..t.s.t...t.s.t." * 4, "")
    pulse = ("..t.s.t...t.s.t." * 4, "k.........k....." * 4)
    theme = "A5:8 F#5:4 E5:4  D5:8 C#5:4 D5:4  B4:12 D5:4  E5:16"
    answer = "A5:4 B5:4 C#6:8  D6:8 C#6:4 A5:4  B5:8 A5:4 F#5:4  E5:12 C#5:4"
    rising = "G5:8 F#5:4 E5:4  A5:8 F#5:4 C#5:4  D5:4 F#5:4 B5:8  A5:16"

    intro = pattern(home)
    first = pattern(home, theme)
    second = pattern(home, answer, groove=shimmer)
    third = pattern(lift, rising, groove=pulse)
    fourth = pattern(home, theme, groove=pulse)
    fifth = pattern(lift, rising, groove=shimmer)
    last_theme = pattern(home, answer)

    ending = Pattern(8)
    for channel, (pitch, instrument) in enumerate(zip(voicings["Dmaj7"][:3], (PAD_L, PAD_M, PAD_R))):
        line(ending, channel, 0, f"{pitch}:32 ^", instrument)
    line(ending, 3, 0, "D2:32 ^", SUB)
    line(ending, 4, 0, "F#5:4 A5:4 D6:24", BELL)
    echo(ending, 4, 5, 6, 22)
    for row in range(ending.rows):
        if ending.cell(row, 5).note is not None:
            ending.cell(row, 5).instrument = BELL_ECHO
    end_song(ending, 58, 7)
    song.patterns.append(ending)

    song.order = [intro, first, second, third, fourth, fifth, last_theme, len(song.patterns) - 1]
    return song


def tide_pools():
    """An E minor lullaby: rippling electric piano, a soft flute and the swell of the sea."""
    samples = [
        synth.fm_tone("piano left", XM_RATE, XM_CYCLE, seconds=2.2, ratio=1.0, index=1.8, index_decay=4.0,
                      amp_decay=1.4, volume=48, panning=96),
        synth.fm_tone("piano right", XM_RATE, XM_CYCLE, seconds=2.2, ratio=1.0, index=1.8, index_decay=4.0,
                      amp_decay=1.4, volume=48, panning=160),
        synth.looped("flute", synth.sine_cycle(XM_CYCLE, second=0.15, third=0.08), XM_RATE, cycles=2,
                     volume=46, panning=128, envelope=[(0, 0), (8, 56), (20, 48)], sustain_point=2,
                     fadeout=900),
        _pad("sea pad", 128),
        synth.looped("round bass", synth.sine_cycle(XM_CYCLE, second=0.35, third=0.15), XM_RATE, cycles=2,
                     volume=64, envelope=[(0, 0), (3, 64), (40, 44)], sustain_point=2, fadeout=900),
        synth.shaker(XM_RATE, volume=48, panning=170),
    ]
    PIANO_L, PIANO_R, FLUTE, PAD, BASS, SHAKER = range(1, 7)
    song = Song("Tide Pools", 6, speed=6, tempo=90, samples=samples)
    kit = {"s": (SHAKER, 60, 28), "t": (SHAKER, 60, 16)}

    def ripple(p, chords):
        # Broken chords in eighth notes, alternating between two channels so each note rings on.
        for bar, name in enumerate(chords):
            root, shape = chord_of(name)
            figure = [root, root + shape[1], root + shape[2], root + 12,
                      root + shape[2] + 12, root + 12, root + shape[2], root + shape[1]]
            for step, pitch in enumerate(figure):
                row = bar * BAR + step * 2
                p.put(row, step % 2, note=pitch, instrument=PIANO_L if step % 2 == 0 else PIANO_R,
                      volume=40 if step % 4 == 0 else 30)

    def chord_of(name):
        return chord(name, 4)

    def pattern(chords, melody=None, groove=True, pad=True, bass_line="R.......5.......", tremble=()):
        p = Pattern(6)
        ripple(p, chords)
        if melody:
            line(p, 2, 0, melody, FLUTE)
            for row in tremble:
                p.put(row, 2, effect=VIBRATO, param=0x23)
        if pad:
            for bar, name in enumerate(chords):
                root, shape = chord_of(name)
                line(p, 3, bar * BAR, "r", PAD)
                p.put(bar * BAR, 3, note=root + shape[2] - 12, instrument=PAD)
        bass(p, 4, 0, chords, bass_line, BASS, octave=2)
        if groove:
            drums(p, 5, 0, "t.s.t.t.t.s.t.t." * 4, kit)
        song.patterns.append(p)
        return len(song.patterns) - 1

    waves = ["Em", "C", "G", "D"]
    deep = ["Am", "Em", "C", "D"]
    song_line = "B5:8 A5:4 G5:4  E5:12 G5:4  D5:8 E5:4 G5:4  F#5:16"
    second_line = "E6:8 D6:4 B5:4  B5:8 G5:8  E5:4 G5:4 A5:8  F#5:12 D5:4"
    long_notes = (0, 1, 2, 3, 4, 5, 6, 7, 48, 49, 50, 51, 52, 53, 54, 55)

    intro = pattern(waves, groove=False, pad=False)
    calm = pattern(waves, groove=False)
    sing = pattern(waves, song_line, tremble=long_notes)
    sing_more = pattern(deep, second_line, tremble=long_notes)
    sing_again = pattern(waves, song_line, tremble=long_notes)
    drift = pattern(deep, groove=False)

    ending = Pattern(6)
    ripple(ending, ["Em"])
    line(ending, 2, 0, "E5:16 ^", FLUTE)
    line(ending, 4, 0, "E2:24 ^", BASS)
    line(ending, 3, 0, "B3:24 ^", PAD)
    end_song(ending, 52, 5)
    song.patterns.append(ending)

    song.order = [intro, calm, sing, sing_more, sing_again, drift, sing_more, len(song.patterns) - 1]
    return song


TUNES = [
    ("Chiptunes", "sunrise.mod", pixel_sunrise),
    ("Chiptunes", "cavern.mod", ice_cavern),
    ("Chiptunes", "parade.xm", byte_parade),
    ("Ambient", "lights.xm", northern_lights),
    ("Ambient", "tides.xm", tide_pools),
]


def write(song, path):
    if path.suffix == ".mod":
        tracker.write_mod(song, path)
    else:
        tracker.write_xm(song, path)
