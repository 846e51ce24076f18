import json
import signal
import sqlite3
import subprocess
import time
import unittest
from pathlib import Path

from gamerun import game_exe, run_game, temp_data_dir


def user_data(data_dir):
    with sqlite3.connect(Path(data_dir) / "settings.db") as db:
        row = db.execute("SELECT value FROM settings WHERE key = 'AnalyticsModule_User_Data'").fetchone()
    return json.loads(row[0]) if row else None


def start_long_run(data_dir):
    return subprocess.Popen([game_exe(), "--headless", "--seconds", "1000000", "--data-dir", str(data_dir)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


class AnalyticsLifecycleTest(unittest.TestCase):
    def test_a_termination_signal_ends_the_run_as_a_quit_does(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sig.name), temp_data_dir() as data:
                game = start_long_run(data)
                time.sleep(1.5)
                game.send_signal(sig)
                stdout, _ = game.communicate(timeout=30)
                self.assertEqual(game.returncode, 0)
                self.assertIn('"scene"', stdout.splitlines()[-1], "the summary line is printed")
                record = user_data(data)
                self.assertFalse(record["hasOpenSession"], "the session was completed")
                self.assertEqual(record["sessionCount"], 1)

    def test_a_run_killed_after_its_start_is_not_a_new_install_next_time(self):
        with temp_data_dir() as data:
            game = start_long_run(data)
            time.sleep(1.5)
            game.kill()
            game.communicate(timeout=30)
            record = user_data(data)
            self.assertIsNotNone(record)
            self.assertFalse(record["isNewUser"])
            self.assertTrue(record["hasOpenSession"], "closed at the next start")

    def test_events_handed_over_before_a_kill_go_out_in_the_next_run(self):
        with temp_data_dir() as data:
            game = start_long_run(data)
            time.sleep(1.5)
            game.kill()
            game.communicate(timeout=30)
            local = Path(data) / "analytics" / "amplitude.jsonl"
            self.assertFalse(local.exists(), "30 events or 30 s make a batch: none went yet")
            code, _, _, _ = run_game("--headless", "--seconds", "1", data_dir=data)
            self.assertEqual(code, 0)
            events = [json.loads(line) for line in local.read_text().splitlines()]
            names = [event["event_type"] for event in events]
            self.assertEqual(names.count("LAUNCH_FIRST_TIME"), 1, "once, from the killed run")
            self.assertEqual(names[0], "LAUNCH_FIRST_TIME")
            self.assertEqual(len({event["insert_id"] for event in events}), len(events))

    def test_what_the_menu_reports_before_the_module_starts_goes_out_with_the_start(self):
        with temp_data_dir() as data:
            code, _, out, err = run_game("--headless", "--verbose", "--seconds", "3", "--scene", "MainMenuScene",
                                         data_dir=data)
            self.assertEqual(code, 0)
            self.assertIn("Personalized Ads button pressed: ACCEPT", out + err, "the consent popup reported")
            self.assertNotIn("Initialize the Analytics Module before tracking any event", out + err)
            local = Path(data) / "analytics" / "amplitude.jsonl"
            self.assertFalse(local.exists(), "the menu does not start the module")
            code, _, _, _ = run_game("--headless", "--seconds", "3", data_dir=data)
            self.assertEqual(code, 0)
            names = [json.loads(line)["event_type"] for line in local.read_text().splitlines()]
            self.assertEqual(names.count("POPUP_SCREEN_SHOWN"), 1, names)
            self.assertEqual(names.count("POPUP_SCREEN_CLICKED"), 1, names)


if __name__ == "__main__":
    unittest.main()
