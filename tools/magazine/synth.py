"""Synthesises the instrument samples of the demo tunes.

Every tonal sample is built from whole waveform cycles, so that a loop over
them is seamless, and additively from harmonics kept below the Nyquist limit,
so that the waves sound clean rather than buzzy when the player resamples them.
Drums are short one-shots. All noise comes from fixed seeds.
"""

from dataclasses import dataclass, field

import numpy as np

TAU = 2 * np.pi
A4_HZ = 440.0
A4_MIDI = 69


def midi_of(frequency):
    """The (fractional) MIDI note number of a frequency in hertz."""
    return A4_MIDI + 12 * np.log2(frequency / A4_HZ)


@dataclass
class Sample:
    """One instrument: its waveform and how to play it at the right pitch.

    data holds floats in -1..1. Played back at `rate` samples per second the
    sample sounds at MIDI pitch `root`; the module writers turn that into the
    formats' own tuning fields. Loop points and the envelope are in samples and
    player ticks respectively; the envelope and fade-out only reach XM files.
    """
    name: str
    data: np.ndarray
    rate: float
    root: float
    loop_start: int = 0
    loop_length: int = 0
    volume: int = 64
    panning: int = 128
    envelope: list = field(default_factory=list)  # [(tick, level 0..64), ...]
    sustain_point: int = -1
    fadeout: int = 0


# ------------------------------------------------------------ waveforms

def additive_cycle(length, amplitudes, cosine=False):
    """One cycle of `length` samples made of harmonics 1, 2, ... with the given amplitudes."""
    phase = np.arange(length) * TAU / length
    wave = np.zeros(length)
    partial = np.cos if cosine else np.sin
    for harmonic, amplitude in enumerate(amplitudes, start=1):
        if amplitude and harmonic < length / 2:
            wave += amplitude * partial(harmonic * phase)
    return wave / np.max(np.abs(wave))


def harmonic_limit(cycle_length):
    # Keeping harmonics below a third of the cycle length leaves room for the
    # notes above the root to be played without folding back.
    return max(cycle_length // 3, 1)


def pulse_cycle(length, duty, harmonics=None):
    n = np.arange(1, (harmonics or harmonic_limit(length)) + 1)
    # Harmonic k of a pulse of width d is a cosine of amplitude sin(pi k d) / k.
    amplitudes = np.sin(np.pi * n * duty) / n
    return additive_cycle(length, amplitudes, cosine=True)


def saw_cycle(length, brightness=1.0):
    n = np.arange(1, harmonic_limit(length) + 1)
    return additive_cycle(length, 1.0 / n ** (1 + (1 - brightness)))


def triangle_cycle(length):
    n = np.arange(1, harmonic_limit(length) + 1)
    amplitudes = np.where(n % 2 == 1, ((-1) ** ((n - 1) // 2)) / n ** 2, 0.0)
    return additive_cycle(length, amplitudes)


def sine_cycle(length, second=0.0, third=0.0):
    return additive_cycle(length, [1.0, second, third])


def looped(name, cycle, rate, cycles=1, **options):
    """A sustained sample: the cycle repeated and looped as a whole."""
    data = np.tile(cycle, cycles)
    frequency = rate / len(cycle)
    return Sample(name, data, rate, midi_of(frequency), loop_start=0, loop_length=len(data), **options)


# ---------------------------------------------------------------- pads

def detuned_pad(name, rate, cycle_length, harmonics, spread=1, **options):
    """A chorus of three saw-like voices whose cycle counts differ by `spread`.

    The loop holds `cycle_length` cycles of the middle voice and a whole number
    of cycles of the others, so the slow beating between them loops seamlessly.
    """
    loop = cycle_length * cycle_length
    t = np.arange(loop) / loop
    data = np.zeros(loop)
    for voice, cycles in enumerate((cycle_length - spread, cycle_length, cycle_length + spread)):
        offset = voice * 1.7  # different start phases keep the voices from adding up in peaks
        for harmonic in range(1, harmonics + 1):
            data += np.sin(TAU * harmonic * cycles * t + offset * harmonic) / harmonic ** 1.4
    data /= np.max(np.abs(data))
    frequency = rate / cycle_length
    return Sample(name, data, rate, midi_of(frequency), loop_start=0, loop_length=loop, **options)


# ---------------------------------------------------------------- plucks

def fm_tone(name, rate, cycle_length, seconds, ratio, index, index_decay, amp_decay, **options):
    """A two-operator FM tone that dies away: a mallet or bell for ratio 2, an electric piano for 1."""
    frequency = rate / cycle_length
    cycles = int(seconds * frequency)
    count = cycles * cycle_length
    t = np.arange(count) / rate
    mod_index = index * np.exp(-t * index_decay)
    wave = np.sin(TAU * frequency * t + mod_index * np.sin(TAU * frequency * ratio * t))
    amplitude = np.exp(-t * amp_decay)
    data = wave * amplitude
    return Sample(name, data / np.max(np.abs(data)), rate, midi_of(frequency), **options)


# ----------------------------------------------------------------- drums

def _noise(count, seed):
    return np.random.default_rng(seed).uniform(-1, 1, count)


def _one_shot(name, data, rate, **options):
    # A drum plays at its own rate when struck at middle C.
    return Sample(name, data / np.max(np.abs(data)), rate, 60.0, **options)


def kick(rate, seconds=0.32, **options):
    """A sine whose pitch drops from a click to a low thump."""
    t = np.arange(int(seconds * rate)) / rate
    frequency = 48 + 130 * np.exp(-t * 30)
    phase = TAU * np.cumsum(frequency) / rate
    body = np.sin(phase) * np.exp(-t * 9)
    click = _noise(len(t), 1) * np.exp(-t * 400) * 0.3
    return _one_shot("kick", body + click, rate, **options)


def snare(rate, seconds=0.24, **options):
    """A short tone for the drum head and a burst of noise for the wires."""
    t = np.arange(int(seconds * rate)) / rate
    noise = _noise(len(t), 2)
    # Subtracting a smoothed copy takes the rumble out of the noise.
    smooth = np.convolve(noise, np.ones(6) / 6, mode="same")
    wires = (noise - smooth) * np.exp(-t * 16)
    head = np.sin(TAU * 190 * t) * np.exp(-t * 30) * 0.8
    return _one_shot("snare", wires + head, rate, **options)


def hihat(rate, seconds=0.07, decay=70.0, seed=3, name="hihat", **options):
    """High-passed noise with a fast decay; a slower decay makes an open hat."""
    t = np.arange(int(seconds * rate)) / rate
    noise = _noise(len(t) + 1, seed)
    hiss = np.diff(noise) * np.exp(-t * decay)
    return _one_shot(name, hiss, rate, **options)


def shaker(rate, seconds=0.12, **options):
    """A soft brush of noise that swells and fades, for quiet grooves."""
    t = np.arange(int(seconds * rate)) / rate
    noise = _noise(len(t) + 1, 4)
    swell = np.sin(np.pi * t / seconds) ** 2
    return _one_shot("shaker", np.diff(noise) * swell, rate, **options)
