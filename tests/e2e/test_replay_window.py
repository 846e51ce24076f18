"""Rounds played in a real window (under Xvfb) by an input script, with
moves, a level-up pick, a pause and an F9 turn, are recorded and replayed
headless: the replay prints the windowed run's summary line and every
state check of the recording matches. One changed input event makes the
replay diverge at the first check after it. The pause popup's Save replay
and F10 copy the round so far, and the copies play too. Played in a window,
a replay keeps the recorded speed unless told otherwise and ends at Escape.

CI plays seed 1 on both device profiles; QGAME_REPLAY_SEEDS=5 (as
scripts/replay-check sets it) plays five seeds on each."""
import os
import re
import struct
import subprocess
import tempfile
import time
import unittest

import qreplay
from gamerun import answer_consent, game_exe
from xdisplay import VirtualDisplay

SEEDS = range(1, 1 + int(os.environ.get("QGAME_REPLAY_SEEDS", "1")))
# The desktop steers with the keys; a phone with the on-screen joystick,
# dragged with the mouse, and F9 turns it.
PROFILES = ("desktop", "ios-notch")
KEY_LEFT, KEY_RIGHT = 0, 1


def moves(profile):
    if profile == "desktop":
        lines = ["key down Down", "wait 1.5", "key up Down"]
        for sweep in range(14):
            key = "Left" if sweep % 2 == 0 else "Right"
            lines += [f"key down {key}", "wait 0.8" if sweep == 0 else "wait 1.6", f"key up {key}"]
        return lines
    lines = ["pointer down 0.5 0.5", "pointer move 0.5 0.6", "wait 1.5"]
    for sweep in range(14):
        lines += [f"pointer move {0.3 if sweep % 2 == 0 else 0.7} 0.5", "wait 0.8" if sweep == 0 else "wait 1.6"]
    return lines + ["pointer up 0.5 0.5"]


def script(profile):
    return "\n".join(["wait 2", *moves(profile),
                      # The pick: the focused card.
                      "until level 2", "wait 1", "key press Return", "wait 1",
                      # A pause; its last button saves the replay, as F10 does.
                      "key press P", "wait 1", "key press Down", "wait 0.2", "key press Down", "wait 0.2",
                      "key press Down", "wait 0.2", "key press Return", "wait 0.5", "key press Escape", "wait 0.5",
                      "key press F10", "wait 0.5",
                      "key press F9", "wait 1.5", "key down Up", "wait 1", "key up Up", "wait 0.5", "quit"]) + "\n"


def last_line(text):
    lines = text.strip().splitlines()
    return lines[-1] if lines else None


class WindowReplayTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="qgame-replay-window-")
        display = VirtualDisplay()
        if display.start() is None:
            cls.work.cleanup()
            raise unittest.SkipTest("no X server can start here; scripts/setup installs xvfb and xauth")
        cls.runs = {}
        try:
            for profile in PROFILES:
                script_path = os.path.join(cls.work.name, f"{profile}.txt")
                with open(script_path, "w") as file:
                    file.write(script(profile))
                for seed in SEEDS:
                    data = os.path.join(cls.work.name, f"data-{profile}-{seed}")
                    os.makedirs(data)
                    answer_consent(data)
                    path = os.path.join(cls.work.name, f"{profile}-{seed}.qreplay")
                    played = subprocess.run(
                        [game_exe(), "--seed", str(seed), "--device", profile, "--input-script", script_path,
                         "--data-dir", data, "--record", path],
                        capture_output=True, text=True, timeout=180, env=display.game_environment())
                    cls.runs[(profile, seed)] = (played, path)
        finally:
            display.stop()

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def replay(self, path):
        return subprocess.run([game_exe(), "--headless", "--replay", path], capture_output=True, text=True,
                              timeout=300)

    def test_each_windowed_round_replays_headless_to_its_summary_with_every_check_matching(self):
        for (profile, seed), (played, path) in self.runs.items():
            with self.subTest(profile=profile, seed=seed):
                self.assertEqual(played.returncode, 0, played.stderr)
                _, frames = qreplay.read(path)
                kinds = {event["kind"] for frame in frames for event in frame["events"]}
                self.assertLessEqual({"key", "turn"} | ({"pointer"} if profile != "desktop" else set()), kinds)
                popups = {name for frame in frames if frame["popups"] for name in frame["popups"]}
                self.assertLessEqual({"LevelUpPopup", "PausePopup"}, popups)
                self.assertGreater(sum(frame["check"] is not None for frame in frames), 25)
                replayed = self.replay(path)
                self.assertEqual((replayed.returncode, replayed.stderr), (0, ""))
                self.assertEqual(last_line(replayed.stdout), last_line(played.stdout))

    def test_save_replay_and_f10_save_the_round_so_far_and_say_where(self):
        for (profile, seed), (played, _) in self.runs.items():
            with self.subTest(profile=profile, seed=seed):
                saved = re.findall(r"^game: replay saved to (.+)$", played.stderr, re.MULTILINE)
                self.assertEqual(len(saved), 2, played.stderr)
                first, second = (qreplay.read(path)[1] for path in saved)
                self.assertLess(len(first), len(second), "each copy holds the round up to its second")
                replayed = self.replay(saved[1])
                self.assertEqual((replayed.returncode, replayed.stderr), (0, ""))

    def test_in_a_window_plus_speeds_the_replay_up_and_escape_ends_it(self):
        played, path = self.runs[("desktop", SEEDS[0])]
        self.assertEqual(played.returncode, 0, played.stderr)
        _, frames = qreplay.read(path)
        recorded_seconds = sum(frame.get("length", 0.0) for frame in frames)
        display = VirtualDisplay()
        if display.start() is None:
            self.skipTest("no X server can start here")
        try:
            runs = {}
            for keys in (["KP_Add"] * 3, ["Escape"]):
                start = time.monotonic()
                game = subprocess.Popen([game_exe(), "--replay", path], env=display.game_environment(),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                time.sleep(3)
                for key in keys:
                    display.press(key)
                    time.sleep(0.1)
                out, err = game.communicate(timeout=120)
                runs[keys[0]] = (game.returncode, last_line(out), err, time.monotonic() - start)
        finally:
            display.stop()
        code, summary, err, seconds = runs["KP_Add"]
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(summary, last_line(played.stdout), "played to its end")
        self.assertLess(seconds, 3 + (recorded_seconds - 3) / 4, "at eight times the speed after the first seconds")
        code, summary, err, seconds = runs["Escape"]
        self.assertEqual((code, err), (0, ""))
        self.assertLess(seconds, 10)
        self.assertNotEqual(summary, last_line(played.stdout), "ended early")

    def test_one_changed_key_makes_the_replay_diverge_at_the_next_check(self):
        played, path = self.runs[("desktop", SEEDS[0])]
        self.assertEqual(played.returncode, 0, played.stderr)
        _, frames = qreplay.read(path)
        # The first press of Left, while the round runs, becomes one of Right.
        number, event = next((number, event) for number, frame in enumerate(frames, 1) for event in frame["events"]
                             if event["kind"] == "key" and event["key"] == KEY_LEFT and event["held"])
        with open(path, "rb") as file:
            data = bytearray(file.read())
        data[event["offset"] + 1] = KEY_RIGHT
        changed = os.path.join(self.work.name, "changed.qreplay")
        with open(changed, "wb") as file:
            file.write(data)
        check = next(n for n, frame in enumerate(frames, 1) if n > number and frame["check"])
        replayed = self.replay(changed)
        self.assertEqual(replayed.returncode, 4, replayed.stderr)
        self.assertIn(f"replay diverged at frame {check} (second {frames[check - 1]['check']['second']}): "
                      "player position", replayed.stderr)


if __name__ == "__main__":
    unittest.main()
