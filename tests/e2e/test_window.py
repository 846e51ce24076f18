"""The real executable in a window on a virtual X server (Xvfb), driven by
an input script (--input-script: key presses through SDL's event queue,
waits, screenshots): the first round and the level-up popup are checked on
their screenshots. scripts/setup installs xvfb and xauth; where no X server
can start, the window test is skipped and says so."""
import os
import subprocess
import tempfile
import unittest

from gamerun import answer_consent, game_exe
from picture import Picture
from xdisplay import VirtualDisplay

BACKGROUND = (26, 26, 31)
BUTTON_BODY = (70, 80, 105)
TOP_BAND = (11, 13, 22)
LEVEL_GOLD = (255, 204, 64)
PLAYER_SUIT = (89, 204, 255)
POPUP_PANEL = (28, 31, 48)
SKILL_CARD = (51, 59, 87)


def near(colour, expected, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def count(picture, colour, left, top, right, bottom, tolerance=24):
    """Pixels near `colour` in the region given as fractions of the picture."""
    found = 0
    for y in range(int(top * picture.height), int(bottom * picture.height)):
        for x in range(int(left * picture.width), int(right * picture.width), 2):
            found += near(picture.at(x, y), colour, tolerance)
    return found


def distinct_colours(picture):
    return len({picture.at(x, y) for y in range(0, picture.height, 7) for x in range(0, picture.width, 7)})


class WindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="qgame-window-")
        folder = cls.work.name
        cls.round_shot = os.path.join(folder, "round.png")
        cls.level_up_shot = os.path.join(folder, "level-up.png")
        lines = ["wait 3", f"screenshot {cls.round_shot}", "wait 0.2",
                 # Down to the floor, then sweep it for the gems that lie there.
                 "key down Down", "wait 1.5", "key up Down"]
        for sweep in range(14):
            key = "Left" if sweep % 2 == 0 else "Right"
            lines += [f"key down {key}", "wait 0.8" if sweep == 0 else "wait 1.6", f"key up {key}"]
        lines += ["until level 2", "wait 1.2", f"screenshot {cls.level_up_shot}", "wait 0.2",
                  "key press Return", "wait 0.5", "quit"]
        script = os.path.join(folder, "play.txt")
        with open(script, "w") as file:
            file.write("\n".join(lines) + "\n")

        display = VirtualDisplay()
        if display.start() is None:
            cls.work.cleanup()
            raise unittest.SkipTest("no X server can start here; scripts/setup installs xvfb and xauth")
        try:
            environment = display.game_environment()
            data = os.path.join(folder, "data")
            os.makedirs(data)
            answer_consent(data)
            cls.played = subprocess.run(
                [game_exe(), "--seed", "1", "--input-script", script, "--data-dir", data],
                capture_output=True, text=True, timeout=240, env=environment)
        finally:
            display.stop()

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_the_script_plays_the_window_to_its_end(self):
        self.assertEqual(self.played.returncode, 0, self.played.stderr)
        self.assertNotIn("running headless", self.played.stderr)

    def test_the_first_round_shows_the_interface_and_the_player_over_the_backdrop(self):
        picture = Picture(self.round_shot)
        self.assertGreater(distinct_colours(picture), 20, "not a blank frame")
        self.assertTrue(near(picture.at(picture.width // 10, picture.height * 45 // 100), BACKGROUND, 8),
                        "the backdrop's dark blue-grey")
        self.assertGreater(count(picture, BUTTON_BODY, 0.0, 0.0, 0.3, 0.08, 12), 300, "the Menu button")
        self.assertGreater(count(picture, TOP_BAND, 0.6, 0.1, 1.0, 0.16, 6), 300, "the band under the top bar")
        self.assertGreater(count(picture, LEVEL_GOLD, 0.0, 0.07, 0.3, 0.16, 40), 50, "the gold level badge")
        self.assertGreater(count(picture, PLAYER_SUIT, 0.2, 0.4, 0.8, 0.8, 30), 30, "the player's light blue suit")

    def test_the_level_up_popup_offers_its_cards_on_its_panel(self):
        picture = Picture(self.level_up_shot)
        self.assertGreater(distinct_colours(picture), 20, "not a blank frame")
        self.assertGreater(count(picture, POPUP_PANEL, 0.05, 0.3, 0.95, 0.7, 6), 500, "the popup's dark panel")
        self.assertGreater(count(picture, SKILL_CARD, 0.05, 0.3, 0.95, 0.7, 6), 2000, "the skill cards")
        self.assertGreater(count(picture, LEVEL_GOLD, 0.1, 0.1, 0.9, 0.24, 40), 100, "the gold title")


class InputScriptTest(unittest.TestCase):
    def test_a_bad_line_stops_the_run_and_is_named(self):
        with tempfile.TemporaryDirectory(prefix="qgame-script-") as folder:
            script = os.path.join(folder, "bad.txt")
            with open(script, "w") as file:
                file.write("wait 1\nkey sideways Left\n")
            run = subprocess.run([game_exe(), "--headless", "--input-script", script, "--data-dir", folder],
                                 capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 1)
        self.assertIn("input script line 2", run.stderr)


if __name__ == "__main__":
    unittest.main()
