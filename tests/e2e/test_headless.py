import os
import unittest

from gamerun import run_game, temp_data_dir


class HeadlessRunTest(unittest.TestCase):
    def test_a_headless_run_ends_with_its_summary_line(self):
        with temp_data_dir() as data:
            code, summary, _, _ = run_game("--headless", "--seconds", "5", data_dir=data)
        self.assertEqual(code, 0)
        self.assertIsNotNone(summary, "the last stdout line is one JSON object")
        self.assertAlmostEqual(summary["seconds"], 5.0, places=3)
        self.assertEqual(summary["frames"], 300)
        self.assertEqual(summary["scene"], "GamePlayScene")

    def test_without_a_display_it_runs_headless_and_says_so(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        with temp_data_dir() as data:
            code, summary, _, stderr = run_game("--seconds", "1", data_dir=data, env=env)
        self.assertEqual(code, 0)
        self.assertIn("headless", stderr)
        self.assertIn(str(data), stderr, "it names where its data lives")
        self.assertIsNotNone(summary)

    def test_info_lines_reach_the_console_only_when_verbose(self):
        with temp_data_dir() as data:
            quiet = run_game("--headless", "--seconds", "20", data_dir=data)[3]
            verbose = run_game("--headless", "--seconds", "20", "--verbose", data_dir=data)[3]
        self.assertNotIn("[info]", quiet)
        self.assertIn("[info]", verbose)

    def test_a_seeded_run_repeats_itself(self):
        with temp_data_dir() as a, temp_data_dir() as b:
            first = run_game("--headless", "--seconds", "3", "--seed", "11", data_dir=a)[1]
            second = run_game("--headless", "--seconds", "3", "--seed", "11", data_dir=b)[1]
        self.assertEqual(first, second)

    def test_every_bot_plays_a_seeded_run_that_repeats_itself(self):
        for bot in ("autopilot", "human", "idle"):
            with self.subTest(bot=bot), temp_data_dir() as a, temp_data_dir() as b:
                first = run_game("--headless", "--seconds", "4", "--seed", "5", "--bot", bot, data_dir=a)[1]
                second = run_game("--headless", "--seconds", "4", "--seed", "5", "--bot", bot, data_dir=b)[1]
                self.assertIsNotNone(first)
                self.assertEqual(first, second)

    def test_bad_arguments_give_usage_and_exit_code_2(self):
        # Every bound is stated, numbers are short, and an empty path is no path.
        cases = [
            (["--bogus"], "--bogus"),
            (["--seconds", "-1"], 'expects a number of seconds above 0 and at most 10000000 (found: "-1")'),
            (["--seconds", "1e9"], 'expects a number of seconds above 0 and at most 10000000 (found: "1e9")'),
            (["--seconds", "soon"], 'expects a number of seconds above 0 and at most 10000000 (found: "soon")'),
            (["--seed", "x"], 'expects a whole number from 0 to 4294967295 (found: "x")'),
            (["--rounds", "-1"], 'expects a whole number of rounds from 0 to 1000000 (found: "-1")'),
            (["--stress", "--enemies", "0"], 'expects a whole number of live enemies from 1 to 100000 (found: "0")'),
            (["--data-dir", ""], "--data-dir: expects a directory, not an empty text"),
            (["--screenshot", ""], "--screenshot: expects a file, not an empty text"),
            (["--bot", "nobody"], "--bot"),
            (["--bot", "human", "--park"], "--park"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                code, _, _, stderr = run_game("--headless", *args)
                self.assertEqual(code, 2)
                self.assertIn(message, stderr)
                self.assertLess(max(len(line) for line in stderr.splitlines()), 200, "numbers printed short")


if __name__ == "__main__":
    unittest.main()
