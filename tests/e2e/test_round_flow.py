import os
import sqlite3
import unittest

from gamerun import run_game, temp_data_dir

VICTORY_KEY = "SessionSettings.Victory"
# A seed whose first round the autopilot wins (most do, not all: the round is
# meant to be tense).
WINNING_SEED = "2"


def stored_settings(data_dir):
    with sqlite3.connect(os.path.join(data_dir, "settings.db")) as db:
        return {key: (kind, value) for key, kind, value in db.execute("SELECT key, type, value FROM settings")}


def store_victories(data_dir, count):
    with sqlite3.connect(os.path.join(data_dir, "settings.db")) as db:
        db.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT, value)")
        db.execute("INSERT INTO settings VALUES (?, 'int', ?)", (VICTORY_KEY, count))


class RoundFlowTest(unittest.TestCase):
    def test_the_first_round_is_won_and_the_next_one_is_longer(self):
        # 1 s of loading, the 120 s round, 2 s of "Victory!", 3 s of results.
        with temp_data_dir() as data:
            code, summary, _, stderr = run_game("--headless", "--seconds", "128", "--seed", WINNING_SEED, data_dir=data)
            self.assertEqual(code, 0, stderr)
            stored = stored_settings(data)
            self.assertEqual(stored.get(VICTORY_KEY), ("int", 1))
            self.assertEqual(stored.get("Records.RoundsPlayed"), ("int", 1))
            self.assertEqual(stored.get("Records.BestTime")[0], "float")
            self.assertAlmostEqual(stored.get("Records.BestTime")[1], 120.0, delta=0.05)
        self.assertEqual(summary["scene"], "GamePlayScene")
        self.assertEqual(summary["rounds_won"], 1)
        self.assertEqual(summary["rounds_lost"], 0)
        self.assertEqual(summary["countdown_start"], 123)

    def test_the_round_goes_on_for_two_seconds_after_the_victory(self):
        with temp_data_dir() as data:
            code, summary, _, stderr = run_game("--headless", "--seconds", "121", "--seed", WINNING_SEED, data_dir=data)
            self.assertEqual(code, 0, stderr)
            self.assertEqual(stored_settings(data).get(VICTORY_KEY), ("int", 1))
        self.assertEqual(summary["rounds_won"], 1)
        self.assertEqual(summary["countdown_start"], 120, "no new round yet")

    def test_stored_victories_lengthen_the_countdown(self):
        with temp_data_dir() as data:
            store_victories(data, 3)
            code, summary, _, stderr = run_game("--headless", "--seconds", "5", data_dir=data)
            self.assertEqual(code, 0, stderr)
            self.assertEqual(stored_settings(data).get(VICTORY_KEY), ("int", 3))
        self.assertEqual(summary["countdown_start"], 129)
        self.assertEqual(summary["rounds_won"], 0)
        self.assertEqual(summary["rounds_lost"], 0)


if __name__ == "__main__":
    unittest.main()
