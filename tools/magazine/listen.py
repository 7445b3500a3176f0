"""Writes the demo tunes to a folder, renders each with libopenmpt and reports on it.

    listen.py OUT_DIR [NAME...]

For every tune: its title and length as libopenmpt reads them, the peak and
loudness of the rendered audio and how much of it clips, and a WAV file of it
beside the module, for listening.
"""

import pathlib
import sys
import wave

import numpy as np

import openmpt
import tunes


def report(path):
    with openmpt.load_file(path) as module:
        audio = module.render()
        title, duration = module.metadata("title"), module.duration()
        log = module.log
    peak = float(np.max(np.abs(audio))) if audio.size else 0.0
    rms = float(np.sqrt(np.mean(audio ** 2))) if audio.size else 0.0
    clipped = float(np.mean(np.abs(audio) >= 0.999)) if audio.size else 0.0
    frames = (np.clip(audio, -1, 1) * 32767).astype("<i2")
    with wave.open(str(path.with_suffix(".wav")), "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(openmpt.RENDER_RATE)
        out.writeframes(frames.tobytes())
    seconds = len(audio) / openmpt.RENDER_RATE
    print(f"{path.name:16} {title!r:24} {duration:6.1f} s (rendered {seconds:6.1f} s)  "
          f"peak {peak:.2f}  rms {rms:.3f} ({20 * np.log10(max(rms, 1e-9)):.1f} dBFS)  clipped {clipped:.4%}")
    for message in log:
        print("   ", message)


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    wanted = set(sys.argv[2:])
    for category, name, build in tunes.TUNES:
        if wanted and name not in wanted:
            continue
        song = build()
        path = out / name
        tunes.write(song, path)
        print(f"{category}/{name}: {song.seconds():.1f} s by its own count")
        report(path)


if __name__ == "__main__":
    main()
