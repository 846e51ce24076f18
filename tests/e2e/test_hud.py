import unittest

from gamerun import run_game, temp_data_dir


def summary_of(seconds, seed="2"):
    with temp_data_dir() as data:
        code, summary, _, stderr = run_game("--headless", "--seconds", str(seconds), "--seed", seed, data_dir=data)
    if code != 0:
        raise AssertionError(stderr)
    return summary


class HudTest(unittest.TestCase):
    def test_kills_are_reported_from_the_first_gameplay_frame(self):
        summary = summary_of(1)
        self.assertEqual(summary["scene"], "GamePlayScene")
        self.assertEqual(summary["kills"], 0)

    def test_kills_count_the_whole_run_across_rounds(self):
        # The same seed plays the same first 121 s; the round won at 120 s is
        # followed by a new one whose own counter starts at 0.
        first_round = summary_of(121)
        run = summary_of(130)
        self.assertEqual(first_round["rounds_won"], 1)
        self.assertEqual(first_round["countdown_start"], 120)
        self.assertEqual(run["countdown_start"], 123, "the second round is running")
        self.assertGreater(first_round["kills"], 0)
        self.assertGreater(run["kills"], first_round["kills"])


if __name__ == "__main__":
    unittest.main()
