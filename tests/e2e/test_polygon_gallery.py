"""The polygon gallery drawn by the real renderer, checked by colour at sample points.

The picture is the game's own headless screenshot of the "PolygonGallery" scene,
drawn offscreen with SDL's software renderer.
"""
import os
import subprocess
import tempfile
import unittest

from gamerun import game_exe, run_game
from picture import Picture

SCREEN_WIDTH, SCREEN_HEIGHT = 1080, 2340

# The gallery's layout (content/PolygonGallery.h), in pixels of a 1080-wide
# screen, y down: two columns 500 apart and four rows 430 apart around the
# centre; each card holds a 360 x 200 shape 30 above the cell's centre and
# its label 130 below.
COLUMN_SPACING, ROW_SPACING = 500, 430
SHAPE_HALF_WIDTH, SHAPE_HALF_HEIGHT = 180, 100
LOOKS = ["Plain", "Rounded", "Fully round", "Stroked", "Shadowed", "Tiled stroke", "Corner colours", "Default"]

BACKDROP = (18, 20, 31)
CARD = (31, 33, 48)
TOLERANCE = 4


def cell_centre(look):
    index = LOOKS.index(look)
    column, row = index % 2, index // 2
    return (SCREEN_WIDTH // 2 + (column * 2 - 1) * COLUMN_SPACING // 2,
            SCREEN_HEIGHT // 2 - (3 - 2 * row) * ROW_SPACING // 2)


def shape_centre(look):
    x, y = cell_centre(look)
    return x, y - 30


def label_centre(look):
    x, y = cell_centre(look)
    return x, y + 130


class GalleryChecks:
    """The checks of one gallery picture; `picture` is set by the test class."""

    picture = None

    def assertColour(self, point, expected, what):
        actual = self.picture.at(*point)
        self.assertTrue(all(abs(a - e) <= TOLERANCE for a, e in zip(actual, expected)),
                        f"{what} at {point}: {actual}, expected {expected}")

    def test_the_picture_has_the_screen_size(self):
        self.assertEqual((self.picture.width, self.picture.height), (SCREEN_WIDTH, SCREEN_HEIGHT))

    def test_the_backdrop_shows_around_and_between_the_cards(self):
        for point in [(20, 20), (SCREEN_WIDTH // 2, SCREEN_HEIGHT // 2), (SCREEN_WIDTH // 2, SCREEN_HEIGHT - 40)]:
            self.assertColour(point, BACKDROP, "backdrop")

    def test_every_body_has_its_colour_at_its_centre(self):
        bodies = {"Plain": (247, 107, 92), "Rounded": (255, 194, 46), "Fully round": (41, 199, 168),
                  "Stroked": (76, 89, 217), "Shadowed": (237, 240, 247), "Default": (255, 255, 255)}
        for look, colour in bodies.items():
            self.assertColour(shape_centre(look), colour, f"{look} body")
        self.assertColour(shape_centre("Tiled stroke"), CARD, "the card through the bodiless tiled stroke")

    def test_rounding_cuts_the_corners_and_plain_keeps_them(self):
        def near_top_left(look, inset):
            x, y = shape_centre(look)
            return x - SHAPE_HALF_WIDTH + inset, y - SHAPE_HALF_HEIGHT + inset

        self.assertColour(near_top_left("Plain", 3), (247, 107, 92), "Plain's square corner")
        self.assertColour(near_top_left("Rounded", 3), CARD, "Rounded's cut corner")
        self.assertColour(near_top_left("Fully round", 20), CARD, "the fully round end")
        x, y = shape_centre("Fully round")
        self.assertColour((x, y - SHAPE_HALF_HEIGHT + 5), (41, 199, 168), "the fully round flat top")

    def test_the_stroke_colour_lies_on_the_outline(self):
        x, y = shape_centre("Stroked")
        stroke = (245, 245, 255)
        self.assertColour((x, y - SHAPE_HALF_HEIGHT + 5), stroke, "top of the stroke")
        self.assertColour((x - SHAPE_HALF_WIDTH + 5, y), stroke, "left of the stroke")
        self.assertColour((x, y + SHAPE_HALF_HEIGHT - 15), (76, 89, 217), "inside the stroke")

    def test_the_default_look_is_white_with_a_black_edge_inside(self):
        x, y = shape_centre("Default")
        top = y - SHAPE_HALF_HEIGHT
        self.assertColour((x, top + 1), (0, 0, 0), "1.5 units inside the edge")
        self.assertColour((x, top + 4), (255, 255, 255), "4.5 units inside the edge")
        self.assertColour((x, top - 3), CARD, "outside the edge")

    def test_the_shadow_falls_down_and_right(self):
        x, y = shape_centre("Shadowed")
        shadow = self.picture.at(x + SHAPE_HALF_WIDTH + 6, y)
        self.assertTrue(all(s < c - 8 for s, c in zip(shadow, CARD)), f"the shadow right of the body: {shadow}")
        self.assertColour((x - SHAPE_HALF_WIDTH - 10, y), CARD, "nothing left of the body")
        below = self.picture.at(x, y + SHAPE_HALF_HEIGHT + 6)
        self.assertTrue(all(s < c - 8 for s, c in zip(below, CARD)), f"the shadow below the body: {below}")

    def test_the_tiled_stroke_is_dashed(self):
        x, y = shape_centre("Tiled stroke")
        top = y - SHAPE_HALF_HEIGHT
        line = [self.picture.at(px, top) for px in range(x - 120, x + 121)]
        dashes = [close(p, (115, 217, 255)) for p in line]
        gaps = [close(p, CARD) for p in line]
        self.assertGreater(sum(dashes), 60, "dash pixels along the top edge")
        self.assertGreater(sum(gaps), 60, "gap pixels along the top edge")
        changes = sum(1 for a, b in zip(dashes, dashes[1:]) if a != b)
        self.assertGreaterEqual(changes, 10, "dashes and gaps alternate")

    def test_corner_colours_tint_their_corners(self):
        x, y = shape_centre("Corner colours")
        inset_x, inset_y = SHAPE_HALF_WIDTH - 40, SHAPE_HALF_HEIGHT - 40
        r, g, b = self.picture.at(x - inset_x, y + inset_y)
        self.assertTrue(r > g + 60 and r > b + 60, f"red bottom left: {(r, g, b)}")
        r, g, b = self.picture.at(x - inset_x, y - inset_y)
        self.assertTrue(r > 180 and g > 160 and b < 130, f"yellow top left: {(r, g, b)}")
        r, g, b = self.picture.at(x + inset_x, y - inset_y)
        self.assertTrue(g > r + 60 and g > b + 20, f"green top right: {(r, g, b)}")
        r, g, b = self.picture.at(x + inset_x, y + inset_y)
        self.assertTrue(b > r + 60 and b > g + 60, f"blue bottom right: {(r, g, b)}")

    def test_every_look_and_the_title_are_labelled(self):
        def bright_pixels(centre, half_width, half_height):
            cx, cy = centre
            return sum(1 for py in range(cy - half_height, cy + half_height)
                       for px in range(cx - half_width, cx + half_width)
                       if min(self.picture.at(px, py)) > 150)

        for look in LOOKS:
            self.assertGreater(bright_pixels(label_centre(look), 200, 25), 150, f"the label of {look}")
        self.assertGreater(bright_pixels((SCREEN_WIDTH // 2, 150), 400, 45), 400, "the title")


def close(actual, expected):
    return all(abs(a - e) <= TOLERANCE for a, e in zip(actual, expected))


class GameGalleryPictureTest(GalleryChecks, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory(prefix="qgame-gallery-") as directory:
            path = os.path.join(directory, "gallery.png")
            code, _, _, stderr = run_game("--headless", "--seconds", "0.2", "--scene", "PolygonGallery",
                                          "--screenshot", path, data_dir=directory)
            if code != 0 or not os.path.exists(path):
                raise AssertionError(f"the game wrote no gallery picture ({code}): {stderr}")
            cls.picture = Picture(path)


if __name__ == "__main__":
    unittest.main()
