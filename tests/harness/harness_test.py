"""The harness's own pieces that every end-to-end test leans on: finding
music in a recording, waiting, and the skin's points."""

import os
import unittest

import numpy as np

from harness import skin_points
from harness.sound_matching import RATE, heard, locate, track_position
from harness.waiting import poll, wait_until


def noise(frames, seed, scale=1000):
    return np.random.default_rng(seed).normal(0, scale, (frames, 2)).round().astype(np.int16)


class SoundMatching(unittest.TestCase):
    def test_locate_finds_a_piece_where_it_lies_and_not_in_a_louder_passage(self):
        track = noise(RATE, 1)
        piece = track[20000:20000 + RATE // 10]
        offset, score = locate(track, piece)
        self.assertEqual(offset, 20000)
        self.assertAlmostEqual(score, 1.0, places=6)
        # Ten times as loud, and other music: the quieter copy still wins.
        signal = np.concatenate([noise(RATE, 2, 10000), piece, noise(RATE // 2, 3)])
        self.assertEqual(locate(signal, piece)[0], RATE)

    def test_silence_and_a_short_signal_score_nothing(self):
        piece = noise(1000, 4)
        offset, score = locate(np.zeros((RATE, 2), np.int16), piece)
        self.assertEqual(score, 0.0)
        self.assertEqual(locate(piece[:500], piece), (0, 0.0))

    def test_heard_and_track_position(self):
        render = noise(4 * RATE, 5)
        recording = np.concatenate([np.zeros((RATE // 2, 2), np.int16), render[RATE:3 * RATE]])
        self.assertEqual(heard(recording), (RATE // 2, RATE // 2 + 2 * RATE))
        self.assertEqual(heard(np.full((10, 2), 16, np.int16)), (None, None))
        self.assertEqual(track_position(recording, RATE // 2, render, RATE + 1000), RATE)
        self.assertEqual(track_position(recording, len(recording), render, 3 * RATE, backwards=True), 3 * RATE)
        self.assertIsNone(track_position(noise(RATE, 6), 0, render, RATE))


class Waiting(unittest.TestCase):
    def test_poll_gives_the_first_true_answer_or_the_last_at_the_deadline(self):
        answers = iter([0, None, "yes", "later"])
        self.assertEqual(poll(lambda: next(answers), seconds=5, interval=0.001), "yes")
        self.assertEqual(poll(lambda: 0, seconds=0.01, interval=0.001), 0)

    def test_wait_until_names_what_it_waited_for(self):
        with self.assertRaisesRegex(AssertionError, "timed out waiting for the box; it said no"):
            wait_until(lambda: False, "the box", seconds=0.01, interval=0.001, details=lambda: "; it said no")

    def test_ignored_errors_are_no_answer_and_a_watch_stops_the_wait(self):
        tries = []

        def not_up_yet():
            tries.append(1)
            if len(tries) < 3:
                raise OSError("refused")
            return True
        self.assertTrue(wait_until(not_up_yet, "the server", seconds=5, interval=0.001, ignoring=OSError))

        def ended():
            raise AssertionError("the reader ended")
        with self.assertRaisesRegex(AssertionError, "the reader ended"):
            wait_until(lambda: False, "the window", seconds=5, interval=0.001, watch=ended)


# Under CTest the points must be there; by hand, the default build may not be.
@unittest.skipUnless("QUORVEL_LAYOUT_POINTS" in os.environ or os.path.exists(skin_points.DEFAULT_FILE),
                     "the build has not written the skin's points")
class SkinPoints(unittest.TestCase):
    def test_each_middle_lies_in_its_control_on_the_window(self):
        for role in ("stop button", "exit button", "page thumb", "full-screen picture", "page picture"):
            self.assertTrue(skin_points.inside(*skin_points.middle(role), role), role)
        # A control of a panel is placed on the window, within its panel.
        left, top = skin_points.place("page picture")
        self.assertTrue(skin_points.inside(left, top, "page viewport"))

    def test_an_unknown_role_is_named(self):
        with self.assertRaisesRegex(KeyError, "no control with the role 'eject button'"):
            skin_points.middle("eject button")
        with self.assertRaisesRegex(KeyError, "size of its text"):
            skin_points.rect("entry list")


if __name__ == "__main__":
    unittest.main()
