"""Tests of the demo magazine's generators: text art, tracker writers and tunes."""

import pathlib
import struct
import tempfile
import unittest

import numpy as np

import openmpt
import synth
import textart
import tracker
import tunes
from tracker import Pattern, Song

A4_MIDI = 69
A4_HZ = 440.0
# Half a semitone is 50 cents; a writer that picks the wrong period or relative
# note is off by at least that, so 10 cents leaves room for the FFT's bins only.
PITCH_TOLERANCE_CENTS = 10
FFT_FRAMES = 1 << 16


class TextArtTest(unittest.TestCase):
    def test_colour_marks_split_a_line_into_runs(self):
        runs = textart.colour_runs("ab{red}cd{/}e{#102030}f{brace}")
        self.assertEqual(runs, [
            (0, "ab", textart.TEXT_COLOUR),
            (2, "cd", textart.PALETTE["red"]),
            (4, "e", textart.TEXT_COLOUR),
            (5, "f{brace}", (0x10, 0x20, 0x30)),  # a name that is no colour stays in the art
        ])

    def test_page_size_follows_the_options(self):
        cases = [  # (source, expected width or None for the default, expected height or None)
            ("#! width=640\nabc", 640, None),
            ("#! width=auto\n" + "x" * 100, None, None),
            ("#! height=473\nabc", 640, 473),
        ]
        for source, width, height in cases:
            with self.subTest(source=source[:20]):
                image = textart.render(source)
                if width:
                    self.assertEqual(image.width, width)
                else:
                    self.assertEqual(image.width, 100 * 8 + 2 * textart.MARGIN_X)
                if height:
                    self.assertEqual(image.height, height)

    def test_a_height_smaller_than_the_text_is_refused(self):
        with self.assertRaises(ValueError):
            textart.render("#! height=20\none\ntwo\nthree")

    def test_box_lines_join_across_text_lines(self):
        for spacing in (0, 5):
            with self.subTest(spacing=spacing):
                image = np.asarray(textart.render(f"#! width=auto spacing={spacing}\n│\n║\n┼").convert("L"))
                top = textart.MARGIN_Y
                bottom = image.shape[0] - textart.MARGIN_Y
                centre = textart.MARGIN_X + 4
                # Every pixel row of the three lines is lit somewhere near the centre column.
                column_band = image[top:bottom, centre - 3:centre + 3].max(axis=1)
                self.assertTrue((column_band > 128).all())


def _render(song, suffix):
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / f"song{suffix}"
        tunes.write(song, path)
        with openmpt.load_file(path) as module:
            return module.duration(), module.render(), module.metadata("title")


def _dominant_frequency(audio):
    mono = audio[2048:2048 + FFT_FRAMES].mean(axis=1)
    spectrum = np.abs(np.fft.rfft(mono * np.hanning(len(mono))))
    return np.fft.rfftfreq(len(mono), 1 / openmpt.RENDER_RATE)[np.argmax(spectrum)]


class TrackerTest(unittest.TestCase):
    # (suffix, channels, sample rate, cycle lengths whose range reaches A4)
    FORMATS = [(".mod", 4, tunes.MOD_RATE, (32, 64)), (".xm", 2, tunes.XM_RATE, (32, 128))]

    def song(self, channels, sample, speed=6, tempo=125, pattern=None):
        if pattern is None:
            pattern = Pattern(channels)
            pattern.put(0, 0, note=A4_MIDI, instrument=1)
        return Song("test tone", channels, speed, tempo, [sample], [pattern], [0])

    def test_a4_sounds_at_440_hz_in_both_formats(self):
        for suffix, channels, rate, cycles in self.FORMATS:
            for cycle in cycles:
                with self.subTest(format=suffix, cycle=cycle):
                    sample = synth.looped("sine", synth.sine_cycle(cycle), rate, cycles=4)
                    duration, audio, title = _render(self.song(channels, sample), suffix)
                    cents = 1200 * np.log2(_dominant_frequency(audio) / A4_HZ)
                    self.assertLess(abs(cents), PITCH_TOLERANCE_CENTS)
                    self.assertEqual(title, "test tone")

    def test_speed_tempo_and_pattern_break_set_the_length(self):
        for suffix, channels, rate, _ in self.FORMATS:
            with self.subTest(format=suffix):
                sample = synth.looped("sine", synth.sine_cycle(32), rate, cycles=4)
                pattern = Pattern(channels)
                pattern.put(0, 0, note=A4_MIDI, instrument=1)
                pattern.put(31, 1, effect=tracker.PATTERN_BREAK, param=0)
                song = self.song(channels, sample, speed=3, tempo=150, pattern=pattern)
                duration, _, _ = _render(song, suffix)
                # 32 rows of 3 ticks, each tick 2.5 / 150 seconds long.
                self.assertAlmostEqual(duration, 32 * 3 * 2.5 / 150, places=2)
                self.assertAlmostEqual(song.seconds(), duration, places=2)

    def test_a_note_outside_the_protracker_range_is_refused(self):
        sample = synth.looped("sine", synth.sine_cycle(32), tunes.MOD_RATE, cycles=4)
        pattern = Pattern(4)
        pattern.put(0, 0, note=A4_MIDI + 36, instrument=1)
        with tempfile.TemporaryDirectory() as folder, self.assertRaises(ValueError):
            tracker.write_mod(self.song(4, sample, pattern=pattern), pathlib.Path(folder) / "high.mod")

    def test_xm_samples_are_stored_as_deltas(self):
        values = np.array([0, 1000, -1000, 32767, -32768, 5], dtype=np.int64)
        stored = tracker._xm_delta16(values / 32767)
        deltas = np.array(struct.unpack(f"<{len(values)}h", stored), dtype=np.int64)
        decoded = (np.cumsum(deltas) + 0x8000) % 0x10000 - 0x8000
        expected = np.clip(np.round(values / 32767 * 32767), -32768, 32767)
        np.testing.assert_array_equal(decoded, expected)


class TunesTest(unittest.TestCase):
    def test_every_tune_plays_as_long_as_it_is_written(self):
        for category, name, build in tunes.TUNES:
            with self.subTest(tune=name):
                song = build()
                duration, _, title = _render(song, pathlib.Path(name).suffix)
                self.assertAlmostEqual(duration, song.seconds(), delta=0.1)
                self.assertEqual(title, song.title)


if __name__ == "__main__":
    unittest.main()
