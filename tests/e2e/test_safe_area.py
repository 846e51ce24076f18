"""The interface of a round kept clear of a notch phone's unsafe border.

Headless screenshots of the first second of a round, drawn offscreen at the
device profile's own pixel size: the buttons of the gameplay screen (Menu and
the two rotate buttons) must lie inside the safe area, held upright and on
its side. The world may draw under the notch, so only the buttons' body
colour is looked for.
"""
import json
import os
import tempfile
import unittest

from gamerun import game_exe, run_game, temp_data_dir
from picture import Picture


def face_colour(style):
    """The face colour of a button style as the game ships it, as (r, g, b)."""
    path = os.path.join(os.path.dirname(game_exe()), "content", "Styles", "Buttons", style + ".json")
    with open(path) as asset:
        text = json.load(asset)["normal"]["color"]["top"]["body"]["color"]
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


# The gameplay screen's buttons wear the secondary style.
BUTTON = face_colour("Secondary")
TOLERANCE = 6
STEP = 2
PATCH = 6

# The "ios-notch" profile: 1179 x 2556 pixels; the unsafe border in pixels.
NOTCH_PORTRAIT = {"size": (1179, 2556), "left": 0, "right": 0, "bottom": 102, "top": 177}
NOTCH_LANDSCAPE = {"size": (2556, 1179), "left": 177, "right": 0, "bottom": 102, "top": 0}


def screenshot(*args):
    with temp_data_dir() as data, tempfile.TemporaryDirectory(prefix="qgame-e2e-shot-") as shots:
        path = os.path.join(shots, "round.png")
        code, summary, _, stderr = run_game("--headless", "--seconds", "1", "--seed", "3", "--screenshot", path,
                                            *args, data_dir=data)
        if code != 0:
            raise AssertionError(stderr)
        return summary, Picture(path)


def button_pixels(picture):
    """(x, y) of the sampled pixels of the buttons' colour, y down. A pixel
    counts only inside a patch of that colour, so that a star of the
    backdrop in a like shade is not taken for a button."""
    def matches(x, y):
        if x >= picture.width or y >= picture.height:
            return False
        start = x * picture.channels
        return all(abs(picture.rows[y][start + i] - BUTTON[i]) <= TOLERANCE for i in range(3))

    return [(x, y) for y in range(0, picture.height, STEP) for x in range(0, picture.width, STEP)
            if matches(x, y) and matches(x + PATCH, y) and matches(x, y + PATCH)]


def outside_safe_area(pixels, device):
    width, height = device["size"]
    return [(x, y) for x, y in pixels
            if x < device["left"] or x >= width - device["right"] or y < device["top"] or y >= height - device["bottom"]]


class SafeAreaTest(unittest.TestCase):
    def check(self, device, *args):
        summary, picture = screenshot("--device", "ios-notch", *args)
        self.assertEqual(summary["scene"], "GamePlayScene")
        self.assertEqual((picture.width, picture.height), device["size"], "the shot has the device's pixels")
        pixels = button_pixels(picture)
        self.assertGreater(len(pixels), 500, "the buttons are drawn")
        stray = outside_safe_area(pixels, device)
        self.assertEqual(stray[:5], [], f"{len(stray)} button pixels in the unsafe border")

    def test_held_upright_the_buttons_keep_below_the_notch_and_above_the_home_indicator(self):
        self.check(NOTCH_PORTRAIT)

    def test_on_its_side_the_buttons_keep_right_of_the_notch_and_above_the_home_indicator(self):
        self.check(NOTCH_LANDSCAPE, "--orientation", "landscape")

    def test_the_desktop_has_no_unsafe_border_so_the_buttons_reach_where_a_notch_would_be(self):
        # The check above would see a button drawn in the band.
        _, picture = screenshot()
        device = dict(NOTCH_PORTRAIT, size=(picture.width, picture.height))
        self.assertNotEqual(outside_safe_area(button_pixels(picture), device), [])


# The arena's walls and floor, and the fill of a unit's hit-point bar.
WALL = (64, 69, 84)
HP_FILL = (102, 242, 115)


def near(colour, expected, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


class LandscapeArenaTest(unittest.TestCase):
    """On its side the view is far wider than the arena: the arena stands in
    the middle, and the bars keep to the size of the units they belong to."""

    @classmethod
    def setUpClass(cls):
        _, cls.picture = screenshot("--device", "ios-notch", "--orientation", "landscape")

    def test_the_arena_is_centred(self):
        picture = self.picture
        row = picture.height * 6 // 10
        walls = [x for x in range(picture.width) if near(picture.at(x, row), WALL, 6)]
        self.assertGreater(len(walls), 20, "the walls are drawn")
        self.assertAlmostEqual((walls[0] + walls[-1]) / 2, picture.width / 2, delta=4)

    def test_a_bar_is_as_wide_in_units_as_upright(self):
        picture = self.picture
        runs = []
        for y in range(picture.height):
            run = 0
            for x in range(picture.width):
                if near(picture.at(x, y), HP_FILL, 25):
                    run += 1
                elif run:
                    runs.append(run)
                    run = 0
        self.assertTrue(runs, "a hit-point bar is drawn")
        # 86 of the canvas's 2340 units tall are 0.88 of the view's 24 world units.
        pixels_per_unit = picture.height / 24
        self.assertAlmostEqual(max(runs) / pixels_per_unit, 0.88, delta=0.1)


class DeviceOptionTest(unittest.TestCase):
    def test_the_list_names_every_profile(self):
        code, _, stdout, _ = run_game("--device", "list")
        self.assertEqual(code, 0)
        for name in ("desktop", "android-punch-hole", "ios-notch", "tablet"):
            self.assertIn(name, stdout)

    def test_an_unknown_device_is_refused_with_the_known_ones(self):
        code, _, _, stderr = run_game("--headless", "--device", "flip-phone")
        self.assertEqual(code, 2)
        self.assertIn('"flip-phone"', stderr)
        self.assertIn("ios-notch", stderr)


if __name__ == "__main__":
    unittest.main()
