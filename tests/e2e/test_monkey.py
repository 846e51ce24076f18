"""The monkey, short: two seeded storms of random input on the real window,
side by side, each followed by the fixed check that a round is still
reached, paused, resumed and quit (monkey.py; scripts/monkey runs ten long
ones). A storm that fails leaves its seed and its input in build/monkey/."""
import os
import subprocess
import sys
import unittest

from gamerun import game_exe
from xdisplay import VirtualDisplay

SEEDS = (1, 2)
SECONDS = 12


class MonkeyTest(unittest.TestCase):
    def test_storms_of_random_input_leave_a_game_that_still_plays(self):
        display = VirtualDisplay()
        if display.start() is None:
            self.skipTest("no X server can start here; scripts/setup installs xvfb and xauth")
        display.stop()
        out = os.path.normpath(os.path.join(os.path.dirname(game_exe()), "..", "monkey"))
        monkey = os.path.join(os.path.dirname(os.path.abspath(__file__)), "monkey.py")
        storms = [subprocess.Popen([sys.executable, monkey, "--game", game_exe(), "--storms", "1",
                                    "--first-seed", str(seed), "--seconds", str(SECONDS), "--out", out],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
                  for seed in SEEDS]
        reports = [storm.communicate(timeout=300)[0] for storm in storms]
        for seed, storm, report in zip(SEEDS, storms, reports):
            with self.subTest(seed=seed):
                self.assertEqual(storm.returncode, 0, report)


if __name__ == "__main__":
    unittest.main()
