"""The analytics test screen drawn by the real renderer, checked by colour at sample points.

The picture is the game's own headless screenshot of the "AnalyticsTest" scene:
before the module starts, the start button is live and the two level reports are
faded.
"""
import os
import tempfile
import unittest

from gamerun import run_game
from test_polygon_gallery import Picture

SCREEN_WIDTH, SCREEN_HEIGHT = 1080, 2340

# The layout (content/AnalyticsTestScene.h), in pixels of a 1080-wide screen,
# y down: 840 x 150 buttons 190 apart, the fourth at the screen's centre.
BUTTONS = ["Start", "LevelStart", "LevelEnd", "Block", "UserData", "EndPoint", "Quit"]
ROW_SPACING, BUTTON_HALF_WIDTH, BUTTON_HALF_HEIGHT = 190, 420, 75

BACKDROP = (18, 20, 31)
BUTTON = (64, 140, 242)
QUIT = (199, 69, 69)
# A faded button: its face over its lip over its shadow, each at the faded
# controls' alpha, over the backdrop.
FADED = (36, 76, 135)
TOLERANCE = 4


def row_centre(name):
    return SCREEN_WIDTH // 2, SCREEN_HEIGHT // 2 + (BUTTONS.index(name) - 3) * ROW_SPACING


def near_left_edge(name):
    x, y = row_centre(name)
    return x - BUTTON_HALF_WIDTH + 30, y


class AnalyticsTestScreenPictureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory(prefix="qgame-analytics-test-") as directory:
            path = os.path.join(directory, "analytics-test.png")
            code, summary, _, stderr = run_game("--headless", "--seconds", "0.2", "--scene", "AnalyticsTest",
                                                "--screenshot", path, data_dir=directory)
            if code != 0 or not os.path.exists(path):
                raise AssertionError(f"the game wrote no picture of the screen ({code}): {stderr}")
            cls.summary = summary
            cls.picture = Picture(path)

    def assertColour(self, point, expected, what):
        actual = self.picture.at(*point)
        self.assertTrue(all(abs(a - e) <= TOLERANCE for a, e in zip(actual, expected)),
                        f"{what} at {point}: {actual}, expected {expected}")

    def test_the_run_stays_in_the_scene(self):
        self.assertEqual(self.summary["scene"], "AnalyticsTest")
        self.assertEqual((self.picture.width, self.picture.height), (SCREEN_WIDTH, SCREEN_HEIGHT))

    def test_start_is_live_and_the_level_reports_are_faded_before_the_module_starts(self):
        self.assertColour(near_left_edge("Start"), BUTTON, "the start button")
        self.assertColour(near_left_edge("LevelStart"), FADED, "the level start button")
        self.assertColour(near_left_edge("LevelEnd"), FADED, "the level end button")
        for name in ["Block", "UserData", "EndPoint"]:
            self.assertColour(near_left_edge(name), BUTTON, f"the {name} button")
        self.assertColour(near_left_edge("Quit"), QUIT, "the quit button")

    def test_the_buttons_stand_apart_on_the_backdrop(self):
        x, _ = row_centre("Start")
        for upper, lower in zip(BUTTONS, BUTTONS[1:]):
            gap = (row_centre(upper)[1] + row_centre(lower)[1]) // 2
            self.assertColour((x - BUTTON_HALF_WIDTH + 30, gap), BACKDROP, f"between {upper} and {lower}")
        self.assertColour((60, SCREEN_HEIGHT // 2), BACKDROP, "beside the column")

    def test_every_button_is_labelled(self):
        def light_pixels(name, threshold):
            cx, cy = row_centre(name)
            return sum(1 for py in range(cy - 30, cy + 30) for px in range(cx - 250, cx + 250)
                       if min(self.picture.at(px, py)) > threshold)

        for name in BUTTONS:
            threshold = 100 if name in ("LevelStart", "LevelEnd") else 200
            self.assertGreater(light_pixels(name, threshold), 300, f"the label of {name}")


if __name__ == "__main__":
    unittest.main()
