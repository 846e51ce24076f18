"""The real executable in a window on a virtual X server (Xvfb), driven by
an input script (--input-script: key presses through SDL's event queue,
waits, screenshots): the first round and the level-up popup are checked on
their screenshots. scripts/setup installs xvfb and xauth; where no X server
can start, the window test is skipped and says so."""
import os
import subprocess
import tempfile
import time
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


class NoSoundDeviceTest(unittest.TestCase):
    """A machine with a display and no sound card: one line says that sound
    is off and why; ALSA's own complaints come only with --verbose."""

    def run_game(self, *args):
        display = VirtualDisplay()
        if display.start() is None:
            self.skipTest("no X server can start here; scripts/setup installs xvfb and xauth")
        try:
            with tempfile.TemporaryDirectory(prefix="qgame-sound-") as folder:
                script = os.path.join(folder, "quit.txt")
                with open(script, "w") as file:
                    file.write("wait 1.5\nquit\n")
                environment = dict(display.game_environment(), SDL_AUDIODRIVER="alsa")
                run = subprocess.run([game_exe(), "--input-script", script, "--data-dir", folder, *args],
                                     capture_output=True, text=True, timeout=120, env=environment)
        finally:
            display.stop()
        self.assertEqual(run.returncode, 0, run.stderr)
        if "Sound is off" not in run.stderr:
            self.skipTest("this machine has a sound device")
        return run.stderr

    def test_one_line_says_so_and_the_sound_library_keeps_quiet(self):
        stderr = self.run_game()
        self.assertNotIn("ALSA lib", stderr)
        said = [line for line in stderr.splitlines() if "settings and data" not in line]
        self.assertEqual(len(said), 1, stderr)
        self.assertIn("[warning] Sound is off: no audio device can be opened (ALSA:", said[0])

    def test_verbose_shows_what_the_sound_library_said(self):
        self.assertIn("[info] audio: ALSA: ", self.run_game("--verbose"))


PLAY_BUTTON = (64, 140, 242)


def stored_window(data):
    import sqlite3
    with sqlite3.connect(os.path.join(data, "settings.db")) as db:
        rows = dict(db.execute("SELECT key, value FROM settings WHERE key LIKE 'Window.%'").fetchall())
    return {key.split(".")[1]: value for key, value in rows.items()}


class WindowPlacementTest(unittest.TestCase):
    """F11 and Alt+Enter switch fullscreen; the window opens again where, how
    large and how full the player left it."""

    def setUp(self):
        self.display = VirtualDisplay()
        if self.display.start() is None:
            self.skipTest("no X server can start here; scripts/setup installs xvfb and xauth")
        self.work = tempfile.TemporaryDirectory(prefix="qgame-placement-")
        self.data = os.path.join(self.work.name, "data")
        os.makedirs(self.data)
        answer_consent(self.data)

    def tearDown(self):
        self.display.stop()
        self.work.cleanup()

    def start(self, lines, *args):
        script = os.path.join(self.work.name, "script.txt")
        with open(script, "w") as file:
            file.write("\n".join(lines) + "\n")
        game = subprocess.Popen([game_exe(), "--input-script", script, "--data-dir", self.data, *args],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                env=self.display.game_environment())
        return game, self.display.game_window()

    def finish(self, game):
        _, stderr = game.communicate(timeout=60)
        self.assertEqual(game.returncode, 0, stderr)
        return stored_window(self.data)

    def test_size_place_and_fullscreen_are_remembered_and_alt_enter_presses_nothing(self):
        game, window = self.start(["wait 5", "quit"])
        self.assertIsNotNone(window)
        self.display.move_resize(window, 100, 60, 400, 800)
        stored = self.finish(game)
        self.assertEqual(stored, {"X": 100, "Y": 60, "Width": 400, "Height": 800, "Fullscreen": 0})

        game, window = self.start(["wait 2", "key press F11", "wait 1", "quit"])
        self.assertEqual({k: v for k, v in self.display.geometry(window).items() if k != "map_state"},
                         {"x": 100, "y": 60, "width": 400, "height": 800}, "opens where it was left")
        stored = self.finish(game)
        self.assertEqual(stored, {"X": 100, "Y": 60, "Width": 400, "Height": 800, "Fullscreen": 1},
                         "fullscreen, and the window it returns to")

        shot = os.path.join(self.work.name, "menu.png")
        # Long enough for the keys below to come first on a loaded machine.
        game, window = self.start(["wait 8", f"screenshot {shot}", "wait 0.5", "quit"], "--scene", "MainMenuScene")
        time.sleep(1)
        self.display.focus(window)
        self.display.press("Return", "Alt_L")  # on the focused Play button
        stored = self.finish(game)
        self.assertEqual(stored["Fullscreen"], 0, "Alt+Enter switched back")
        self.assertEqual((stored["Width"], stored["Height"]), (400, 800))
        self.assertGreater(count(Picture(shot), PLAY_BUTTON, 0.2, 0.3, 0.8, 0.6, 20), 1000,
                           "still the main menu: Alt+Enter did not press Play")


FOCUS_RING = (255, 204, 64)


class InputScriptTest(unittest.TestCase):
    def test_a_screenshot_shows_the_frame_as_it_stands_at_its_line(self):
        """Tab shows the keys' focus on the Menu button at once; a shot whose
        next line presses it must not show the ring."""
        display = VirtualDisplay()
        if display.start() is None:
            self.skipTest("no X server can start here; scripts/setup installs xvfb and xauth")
        try:
            with tempfile.TemporaryDirectory(prefix="qgame-script-") as folder:
                before, after = os.path.join(folder, "before.png"), os.path.join(folder, "after.png")
                script = os.path.join(folder, "shots.txt")
                with open(script, "w") as file:
                    file.write(f"wait 2\nscreenshot {before}\nkey press Tab\nwait 0.5\nscreenshot {after}\nquit\n")
                data = os.path.join(folder, "data")
                os.makedirs(data)
                answer_consent(data)
                run = subprocess.run([game_exe(), "--input-script", script, "--data-dir", data],
                                     capture_output=True, text=True, timeout=120, env=display.game_environment())
                self.assertEqual(run.returncode, 0, run.stderr)
                # The Menu button's corner: the top quarter of the width, the top 7.5 % of the height.
                rings = [count(Picture(path), FOCUS_RING, 0.0, 0.0, 0.26, 0.075, 40) for path in (before, after)]
        finally:
            display.stop()
        self.assertEqual(rings[0], 0, "the key of the next line shows in the shot")
        self.assertGreater(rings[1], 100, "the ring shows once Tab was pressed")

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
