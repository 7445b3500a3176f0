"""Recorded sound against what it should be: where a piece of music lies in
another and how well it matches there (normalised cross-correlation), where
a track is in a recording, and what counts as silence. Frames are arrays of
(left, right) 16-bit samples at the jukebox's rate.

    offset, score = locate(render, recording[start:start + piece])"""

import os

import numpy as np

RATE = 44100  # the jukebox's frames a second, and every recording's
CHANNELS = 2
# Silent: no sample louder than this (a resting output's dither, a sink's
# rounding).
SILENT_PEAK = 16


def frames_of(samples):
    """Interleaved samples as an array of (left, right) frames; a half frame
    at the end is left out."""
    return samples[:len(samples) // CHANNELS * CHANNELS].reshape(-1, CHANNELS)


def read_frames(path):
    """A raw 16-bit stereo file (SDL's disk audio, parec's) as frames; none
    when it is not there."""
    return frames_of(np.fromfile(path, dtype="<i2") if os.path.exists(path) else np.zeros(0, "<i2"))


def loud(frames):
    """Which frames are not silence."""
    return np.max(np.abs(frames.astype(np.int32)), axis=1) > SILENT_PEAK


def heard(frames):
    """The first frame that is not silence and the one after the last; (None,
    None) when all is silence."""
    found = np.nonzero(loud(frames))[0]
    return (int(found[0]), int(found[-1]) + 1) if len(found) else (None, None)


def locate(signal, piece):
    """Where `piece` lies in `signal` (their left channels), and how well it
    matches there: the correlation normalised by both energies, 1 for the
    same samples. Each offset's correlation is divided by the energy of the
    signal there, so that a loud passage does not outscore the matching one;
    silence scores 0, not a division by nothing. (0, 0.0) when the signal is
    shorter than the piece."""
    sig = signal[:, 0].astype(np.float64)
    ref = piece[:, 0].astype(np.float64)
    if len(sig) < len(ref):
        return 0, 0.0
    n = 1 << int(np.ceil(np.log2(len(sig) + len(ref))))
    corr = np.fft.irfft(np.fft.rfft(sig, n) * np.conj(np.fft.rfft(ref, n)), n)[:len(sig) - len(ref) + 1]
    energy = np.concatenate(([0.0], np.cumsum(sig * sig)))
    window = np.sqrt(np.maximum(energy[len(ref):] - energy[:-len(ref)], 0.0))
    ref_norm = np.linalg.norm(ref)
    scores = corr / (np.maximum(window, ref_norm * 1e-3) * ref_norm + 1e-9)
    offset = int(np.argmax(scores))
    return offset, float(scores[offset])


# A piece of a recording this long is looked for in the render, within
# SEARCH_SECONDS of where it is expected: a track repeats its patterns (the
# demo's first lies 9.6 s apart), so a search of the whole track could land on
# another pass. Found with this correlation, it is the same music.
PIECE_SECONDS = 0.25
SEARCH_SECONDS = 3.0
LEAST_CORRELATION = 0.999
# A busy machine may starve a stream now and then: the sink then plays a
# little silence and the music goes on after it. Pieces are tried one after
# the other, this many, until one holds no such gap.
PIECES_TRIED = 8


def track_position(recording, frame, render, near, backwards=False):
    """The frame of the render that the recording plays at `frame`, looked
    for within SEARCH_SECONDS of `near`: from the pieces that follow `frame`
    (or, backwards, that end there), the first that holds no gap. None when
    none is found there."""
    piece = int(PIECE_SECONDS * RATE)
    lo = max(0, near - int(SEARCH_SECONDS * RATE))
    hi = min(len(render), near + int(SEARCH_SECONDS * RATE) + piece)
    for i in range(PIECES_TRIED):
        start = frame - (i + 1) * piece if backwards else frame + i * piece
        if start < 0 or start + piece > len(recording):
            break
        offset, score = locate(render[lo:hi], recording[start:start + piece])
        if score >= LEAST_CORRELATION:
            return lo + offset + (frame - start)
    return None
