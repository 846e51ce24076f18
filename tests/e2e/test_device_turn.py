"""F9 turns the held device in a real window (under Xvfb): the window takes the
landscape aspect and the round's buttons move inside the landscape safe area.
Screenshots come from F12, which saves the window's frame in the data dir."""
import glob
import os
import subprocess
import time
import unittest

from gamerun import answer_consent, game_exe, temp_data_dir
from picture import Picture
from test_safe_area import button_pixels
from xdisplay import VirtualDisplay

# The "ios-notch" profile's unsafe border in device pixels, and its screen.
DEVICE = (1179, 2556)
PORTRAIT = {"left": 0, "right": 0, "bottom": 102, "top": 177}
LANDSCAPE = {"left": 177, "right": 0, "bottom": 102, "top": 0}


def stray_pixels(picture, insets, device_size):
    """Button pixels in the unsafe border scaled from the device to the window."""
    scale_x, scale_y = picture.width / device_size[0], picture.height / device_size[1]
    left, right = insets["left"] * scale_x, picture.width - insets["right"] * scale_x
    top, bottom = insets["top"] * scale_y, picture.height - insets["bottom"] * scale_y
    return [(x, y) for x, y in button_pixels(picture) if x < left or x >= right or y < top or y >= bottom]


class DeviceTurnTest(unittest.TestCase):
    def setUp(self):
        self.display = VirtualDisplay()
        if self.display.start() is None:
            self.skipTest("no X server can start here (Xvfb and libXtst are needed)")
        self.addCleanup(self.display.stop)

    def shot(self, data):
        before = set(glob.glob(os.path.join(data, "screenshot-*.png")))
        self.display.press("F12")
        for _ in range(50):
            time.sleep(0.1)
            new = set(glob.glob(os.path.join(data, "screenshot-*.png"))) - before
            if new:
                time.sleep(0.3)  # written whole
                return Picture(new.pop())
        self.fail("F12 wrote no screenshot")

    def test_f9_turns_the_window_and_the_buttons_follow_the_safe_area(self):
        with temp_data_dir() as data:
            answer_consent(data)
            env = self.display.game_environment()
            game = subprocess.Popen([game_exe(), "--device", "ios-notch", "--data-dir", data, "--seed", "3"],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            try:
                time.sleep(4)
                self.assertIsNone(game.poll(), game.stderr.read() if game.poll() is not None else "")
                upright = self.shot(data)
                self.display.press("F9")
                time.sleep(1.5)
                turned = self.shot(data)
            finally:
                game.terminate()
                game.wait(timeout=10)
                game.stderr.close()

        self.assertLess(upright.width, upright.height)
        self.assertAlmostEqual(upright.width / upright.height, DEVICE[0] / DEVICE[1], delta=0.01)
        self.assertGreater(turned.width, turned.height, "the window turned")
        self.assertAlmostEqual(turned.width / turned.height, DEVICE[1] / DEVICE[0], delta=0.01)
        for picture, insets, size in ((upright, PORTRAIT, DEVICE), (turned, LANDSCAPE, (DEVICE[1], DEVICE[0]))):
            self.assertGreater(len(button_pixels(picture)), 100, "the buttons are drawn")
            self.assertEqual(stray_pixels(picture, insets, size)[:5], [])


if __name__ == "__main__":
    unittest.main()
