"""Replays of headless runs: every run is recorded, a recording plays back
to the same summary line, and a replay that cannot be played is refused
with exit code 3 and one line naming the file and what is wrong."""
import glob
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

import qreplay
from gamerun import game_exe, run_game, temp_data_dir
from test_bad_data import installed_copy


def record(path, *args, seed=1, seconds=5, exe=None):
    with temp_data_dir() as data:
        command = [exe or game_exe(), "--headless", "--seed", str(seed), "--seconds", str(seconds), "--record", path,
                   "--data-dir", data, *args]
        completed = subprocess.run(command, capture_output=True, text=True, timeout=300)
    return completed.returncode, completed.stdout.strip().splitlines()[-1]


def replay(path, exe=None):
    completed = subprocess.run([exe or game_exe(), "--headless", "--replay", path], capture_output=True, text=True,
                               timeout=300)
    lines = completed.stdout.strip().splitlines()
    return completed.returncode, lines[-1] if lines else None, completed.stderr


class HeadlessReplayTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix="qgame-replay-")
        self.addCleanup(self.work.cleanup)

    def path(self, name):
        return os.path.join(self.work.name, name)

    def test_a_recorded_run_replays_to_the_same_summary_line_on_20_seeds(self):
        # 130 s: past the first round's countdown, into the next round.
        for seed in range(1, 21):
            with self.subTest(seed=seed):
                path = self.path(f"seed{seed}.qreplay")
                code, recorded = record(path, seed=seed, seconds=130)
                self.assertEqual(code, 0)
                played_code, played, stderr = replay(path)
                self.assertEqual((played_code, stderr), (0, ""))
                self.assertEqual(played, recorded)

    def test_a_stress_run_and_the_bots_runs_replay_too(self):
        path = self.path("stress.qreplay")
        code, _ = record(path, "--stress", "--enemies", "60", seed=3, seconds=4)
        self.assertEqual(code, 0)
        played_code, played, stderr = replay(path)
        self.assertEqual((played_code, stderr), (0, ""))
        self.assertIn('"max_live_enemies":60', played)
        for bot in ("human", "idle"):
            with self.subTest(bot=bot):
                path = self.path(f"{bot}.qreplay")
                code, recorded = record(path, "--bot", bot, seed=6, seconds=60)
                self.assertEqual(code, 0)
                played_code, played, stderr = replay(path)
                self.assertEqual((played_code, stderr), (0, ""))
                self.assertEqual(played, recorded)

    def test_every_run_is_kept_in_the_data_dir_the_last_ten_of_them(self):
        with temp_data_dir() as data:
            for seed in range(1, 13):
                code, _, _, _ = run_game("--headless", "--seed", str(seed), "--seconds", "0.5", data_dir=data)
                self.assertEqual(code, 0)
            kept = sorted(glob.glob(os.path.join(data, "replays", "run-*.qreplay")))
            self.assertEqual(len(kept), 10)
            _, newest = qreplay.read(kept[-1])
            self.assertEqual(len(newest), 30)
            played_code, played, _ = replay(kept[-1])
            self.assertEqual(played_code, 0)
            self.assertIn('"frames":30', played)
        with temp_data_dir() as data:
            self.assertEqual(run_game("--headless", "--seconds", "0.5", "--no-record", data_dir=data)[0], 0)
            self.assertFalse(os.path.exists(os.path.join(data, "replays")))

    def test_a_ten_minute_round_takes_well_under_two_megabytes(self):
        path = self.path("long.qreplay")
        self.assertEqual(record(path, seed=5, seconds=600)[0], 0)
        self.assertLess(os.path.getsize(path), 2_000_000)

    def test_a_replay_cannot_go_with_options_that_shape_a_run(self):
        path = self.path("run.qreplay")
        record(path, seconds=1)
        for extra in (["--seed", "3"], ["--device", "tablet"], ["--stress"], ["--record", self.path("x.qreplay")]):
            with self.subTest(extra=extra):
                self.assertEqual(run_game("--headless", "--replay", path, *extra)[0], 2)

    def test_bad_replay_files_exit_3_with_one_line_naming_the_file_and_the_fault(self):
        good = self.path("good.qreplay")
        record(good, seed=2, seconds=3)
        header, frames = qreplay.read(good)
        with open(good, "rb") as file:
            data = file.read()
        stream = frames[0]["offset"]
        fifth = frames[4]["offset"]

        def absurd_length(bytes_):
            # The fifth frame's length, a virtual step, as a day and a half.
            flags = bytes_[fifth] & ~3 | 2
            return bytes_[:fifth] + bytes([flags]) + struct.pack("<d", 129600.0) + bytes_[fifth + 1:]

        cases = {
            "truncated": (data[:len(data) - 20], "ends inside"),
            "wrong magic": (b"PK" + data[2:], "is not a replay (wrong magic)"),
            "foreign version": (data[:8] + struct.pack("<H", 9) + data[10:], "has format version 9; this game reads version 1"),
            "garbage in the stream": (data[:stream] + b"\xee" * 16 + data[stream + 16:], "frame 1 has unknown flags 0xee"),
            "absurd frame time": (absurd_length(data), "frame 5 lasts an absurd 129600 s"),
            "10^9 frames": (data[:10] + struct.pack("<Q", 10 ** 9) + data[18:], "claims 1000000000 frames"),
        }
        for name, (content, reason) in cases.items():
            with self.subTest(case=name):
                path = self.path(name.replace(" ", "_") + ".qreplay")
                with open(path, "wb") as file:
                    file.write(content)
                code, _, stderr = replay(path)
                self.assertEqual(code, 3)
                self.assertEqual(len(stderr.strip().splitlines()), 1, stderr)
                self.assertIn(path, stderr)
                self.assertIn(reason, stderr)
        code, _, stderr = replay(self.path("missing.qreplay"))
        self.assertEqual(code, 3)
        self.assertIn("missing.qreplay: cannot be read", stderr)

    def test_a_replay_of_other_designer_data_is_refused_naming_the_file(self):
        root = self.path("installed")
        os.makedirs(root)
        exe = installed_copy(root)
        path = self.path("run.qreplay")
        self.assertEqual(record(path, seconds=2, exe=exe)[0], 0)
        self.assertEqual(replay(path, exe=exe)[0], 0)
        data_file = os.path.join(root, "content", "GameData.json")
        with open(data_file, "rb") as file:
            content = bytearray(file.read())
        content[content.index(b" ")] = ord("\t")  # one byte, and the data still means the same
        with open(data_file, "wb") as file:
            file.write(content)
        code, _, stderr = replay(path, exe=exe)
        self.assertEqual(code, 3)
        self.assertIn("was made with other designer data: GameData.json differs", stderr)

    def test_an_event_the_recording_lacks_makes_the_replay_diverge_where_it_took_effect(self):
        path = self.path("run.qreplay")
        record(path, seed=4, seconds=6)
        _, frames = qreplay.read(path)
        # The window losing the focus at frame 200: the round pauses and
        # its pause popup comes up, which the recording never saw.
        at = frames[199]["offset"]
        with open(path, "rb") as file:
            data = file.read()
        flags = data[at]
        self.assertFalse(flags & 4, "a headless frame has no events of its own")
        changed = data[:at] + bytes([flags | 4, 1, 4, 1]) + data[at + 1:]
        with open(path, "wb") as file:
            file.write(changed)
        code, _, stderr = replay(path)
        self.assertEqual(code, 4)
        self.assertIn("replay diverged at frame 200 (second 3): popups [PausePopup], recorded unchanged", stderr)


if __name__ == "__main__":
    unittest.main()
