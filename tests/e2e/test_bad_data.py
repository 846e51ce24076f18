"""Bad designer data ends the game with exit code 3 and one message naming
the file and the member; bad stored data never stops the game."""
import json
import os
import shutil
import sqlite3
import subprocess
import tempfile
import unittest

from gamerun import installed_copy, run_game, temp_data_dir
from xdisplay import VirtualDisplay


def _run(exe, data_dir, *args):
    completed = subprocess.run([exe, "--headless", "--seed", "3", "--data-dir", data_dir, *args],
                               capture_output=True, text=True, timeout=300)
    lines = [line for line in completed.stdout.splitlines() if line.strip()]
    summary = json.loads(lines[-1]) if lines and lines[-1].startswith("{") else None
    return completed.returncode, summary, completed.stderr


def edit_json(path, change):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(change(text))


def set_member(name, value_text):
    """Replaces the first member `name` of the text with raw JSON text."""
    def change(text):
        data = json.loads(text)
        marker = "@@VALUE@@"
        data[name] = marker
        return json.dumps(data).replace(json.dumps(marker), value_text)
    return change


class BadDesignerDataTest(unittest.TestCase):
    CASES = [
        ("GameData.json", set_member("_numberOfSmallEnemies", "100000000"),
         'GameData.json: field "_numberOfSmallEnemies" is 100000000, outside its bounds 0 to 10'),
        ("GameData.json", set_member("_countdownTime", "-10"),
         'GameData.json: field "_countdownTime" is -10, outside its bounds 1 to 3600'),
        ("GameData.json", set_member("_countdownTime", "1e300"),
         'GameData.json: field "_countdownTime" is out of range: 1e+300'),
        ("GameData.json", set_member("_countdownTime", "1e400"),
         'number out of range in member "_countdownTime": 1e400'),
        ("GameData.json", set_member("_playerData", "[" * 100000 + "]" * 100000),
         'nesting deeper than 128 levels under member "_playerData"'),
        ("GameData.json", set_member("_explosiveWeaponForce", "3e38"),
         'GameData.json: field "_explosiveWeaponForce" is 3e+38, outside its bounds 0 to 10000'),
        ("Analytics/Settings.json", set_member("maxSessionPauseTime", "-1"),
         'Analytics/Settings.json: field "maxSessionPauseTime" must be from 0 to 86400 (found: -1)'),
        ("Analytics/Settings.json", set_member("trackers", "1e400"),
         'Analytics/Settings.json: number out of range in member "trackers": 1e400'),
        ("User Consent/Settings.json", lambda text: text.replace("{", '{"a": 1, "a": 2, ', 1),
         'User Consent/Settings.json: member "a" appears twice'),
    ]

    def test_each_fault_ends_the_game_naming_file_and_member(self):
        for asset, change, message in self.CASES:
            with self.subTest(asset=asset, message=message), tempfile.TemporaryDirectory() as root:
                exe = installed_copy(root)
                edit_json(os.path.join(root, "content", asset), change)
                code, summary, stderr = _run(exe, os.path.join(root, "data"), "--seconds", "2")
                self.assertEqual(code, 3, stderr)
                self.assertIsNone(summary)
                self.assertIn(message, stderr)
                self.assertEqual(stderr.count(message), 1, stderr)

    def test_the_largest_load_the_bounds_allow_plays(self):
        """Every count, rate and reach at its costly bound (bench_largest_load
        measures what it costs)."""
        largest = os.path.join(os.path.dirname(__file__), "..", "..", "bench", "largest_load", "GameData.json")
        with tempfile.TemporaryDirectory() as root:
            exe = installed_copy(root)
            shutil.copyfile(largest, os.path.join(root, "content", "GameData.json"))
            code, summary, stderr = _run(exe, os.path.join(root, "data"), "--seconds", "3")
            self.assertEqual(code, 0, stderr)
            self.assertGreater(summary["live_enemies"], 10)

    def test_a_missing_record_is_named_once_and_the_game_runs(self):
        with tempfile.TemporaryDirectory() as root:
            exe = installed_copy(root)
            edit_json(os.path.join(root, "content", "GameData.json"),
                      lambda text: json.dumps({k: v for k, v in json.loads(text).items() if k != "_bossData"}))
            code, summary, stderr = _run(exe, os.path.join(root, "data"), "--seconds", "400")
            self.assertEqual(code, 0, stderr)
            self.assertGreaterEqual(summary["rounds_won"] + summary["rounds_lost"], 2, "several rounds")
            self.assertEqual(stderr.count('GameData.json: the record "_bossData" is missing'), 1, stderr)

    def test_designer_data_edited_while_the_game_runs_waits_for_the_next_start(self):
        with tempfile.TemporaryDirectory() as root:
            exe = installed_copy(root)
            game = subprocess.Popen([exe, "--headless", "--verbose", "--seed", "3", "--seconds", "700", "--data-dir",
                                     os.path.join(root, "data")], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    text=True)
            # The first round reports to analytics once it plays.
            for line in game.stderr:
                if "TrackEvent" in line:
                    break
            edit_json(os.path.join(root, "content", "GameData.json"), set_member("_countdownTime", "-10"))
            stdout, stderr = game.communicate(timeout=300)
            self.assertEqual(game.returncode, 0, stderr)
            summary = json.loads(stdout.splitlines()[-1])
            self.assertGreaterEqual(summary["rounds_won"] + summary["rounds_lost"], 3, "rounds after the edit")
            self.assertGreaterEqual(summary["countdown_start"], 120, "the countdown read at the start")
            self.assertNotIn("_countdownTime", stderr)
            code, _, stderr = _run(exe, os.path.join(root, "data"), "--seconds", "1")
            self.assertEqual(code, 3, "the next start reads the edit")
            self.assertIn('GameData.json: field "_countdownTime"', stderr)


def replace_first(old, new):
    def change(text):
        if old not in text:
            raise AssertionError(f"the asset has no {old!r} to spoil")
        return text.replace(old, new, 1)
    return change


PRIMARY = "Styles/Buttons/Primary.json"
FRAME = "Styles/Popups/Frame.json"


def remove(path):
    os.remove(path)


def empty(path):
    open(path, "w").close()


def directory(path):
    os.remove(path)
    os.makedirs(path)


def spoil(change):
    return lambda path: edit_json(path, change)


class BadStyleAssetTest(unittest.TestCase):
    """Every style asset is read at start, before any scene is built."""

    CASES = [
        (PRIMARY, remove, 'resource "Styles/Buttons/Primary" not found: no file'),
        (PRIMARY, empty, "Primary.json: parse error at line 1, column 1"),
        (PRIMARY, spoil(replace_first('"#2A60B3"', '"#ZZZZZZ"')),
         'Styles/Buttons/Primary.json: field "normal.color.bottom.body.color" must be a colour'),
        (PRIMARY, spoil(replace_first('"radius": 28', '"radius": -28')),
         'Styles/Buttons/Primary.json: field "normal.rounding.background.radius" must be 0 or more (found: -28)'),
        (PRIMARY, spoil(replace_first('"body": 1', '"body": -1')),
         'Styles/Buttons/Primary.json: field "normal.size.body" must be at least 0.1 (found: -1)'),
        (PRIMARY, spoil(replace_first('"radius": 28', '"radius": "round"')),
         'Styles/Buttons/Primary.json: field "normal.rounding.background.radius" must be a number (found: string)'),
        (PRIMARY, spoil(replace_first('"radius": 28', '"radius": NaN')), "Primary.json: parse error at line"),
        (PRIMARY, spoil(replace_first('"antialiasing": 10', '"antialiasing": 1e9')),
         'field "normal.color.background.shadow.antialiasing" must be at most 100'),
        (PRIMARY, spoil(replace_first('"radius": 28', '"radius": 1e30')),
         'field "normal.rounding.background.radius" must be at most 10000'),
        (PRIMARY, spoil(replace_first('"radius": 28', '"radii": [' + ",".join(["1"] * 1000000) + "]")),
         'field "normal.rounding.background.radii" has 1000000 entries, at most 64'),
        (FRAME, directory, 'resource "Styles/Popups/Frame" not found: not a regular file'),
    ]

    def test_each_fault_ends_the_game_at_start_naming_file_and_member(self):
        for asset, fault, message in self.CASES:
            with self.subTest(asset=asset, message=message), tempfile.TemporaryDirectory() as root:
                exe = installed_copy(root)
                fault(os.path.join(root, "content", asset))
                code, summary, stderr = _run(exe, os.path.join(root, "data"), "--seconds", "2")
                self.assertEqual(code, 3, stderr)
                self.assertIsNone(summary)
                said = [line for line in stderr.splitlines() if "settings and data" not in line]
                self.assertEqual(len(said), 1, stderr)
                self.assertIn(message, said[0])

    def test_in_a_window_too(self):
        display = VirtualDisplay()
        if display.start() is None:
            self.skipTest("no X server can start here; scripts/setup installs xvfb and xauth")
        try:
            with tempfile.TemporaryDirectory() as root:
                exe = installed_copy(root)
                empty(os.path.join(root, "content", PRIMARY))
                run = subprocess.run([exe, "--data-dir", os.path.join(root, "data")], capture_output=True,
                                     text=True, timeout=60, env=display.game_environment())
        finally:
            display.stop()
        self.assertEqual(run.returncode, 3, run.stderr)
        self.assertIn("Primary.json: parse error at line 1, column 1", run.stderr)


class BadStoredDataTest(unittest.TestCase):
    """Stored text that cannot be read is set aside, and the game plays."""

    CASES = [
        ("Analytics_Events_To_Track", '{"m_data":[{"eventName":"e","eventData":{"x":1e400}}]}'),
        ("Analytics_Events_To_Track", '{"m_data":' + "[" * 100000 + "]" * 100000 + "}"),
        ("Analytics_Conversion_Data", '{"m_keys":["a","a"],"m_values":["1","2"]}'),
        ("AnalyticsModule_User_Data", '{"sessionCount":1e400}'),
        ("Analytics_InstallParameters", '{"m_haveBeenReceived":true,"m_haveBeenReceived":false}'),
    ]

    def test_each_bad_record_is_replaced_and_the_round_has_enemies(self):
        for key, text in self.CASES:
            with self.subTest(key=key, text=text[:60]), temp_data_dir() as data_dir:
                with sqlite3.connect(os.path.join(data_dir, "settings.db")) as db:
                    db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
                    db.execute("INSERT INTO settings VALUES(?, 'string', ?)", (key, text))
                for run in range(2):
                    code, summary, _, stderr = run_game("--headless", "--seed", "3", "--seconds", "20", data_dir=data_dir)
                    self.assertEqual(code, 0, stderr)
                    self.assertGreater(summary["max_live_enemies"], 0, "the analytics start went through")
                    said = [line for line in stderr.splitlines() if line.startswith(("[warning]", "[error]"))]
                    self.assertEqual(len(said), 1 if run == 0 else 0, "one line for the fault:\n" + stderr)
                    if run == 0:
                        self.assertIn(f'the stored value "{key}" cannot be used', said[0])
                with sqlite3.connect(os.path.join(data_dir, "settings.db")) as db:
                    rows = db.execute("SELECT key, value FROM rejected").fetchall()
                self.assertEqual(rows, [(key, text)])

    def test_the_victory_counter_is_read_clamped(self):
        for stored, start in [(2147483647, 120 + 10 * 1000000), (-5, 120)]:
            with self.subTest(stored=stored), temp_data_dir() as data_dir:
                with sqlite3.connect(os.path.join(data_dir, "settings.db")) as db:
                    db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
                    db.execute("INSERT INTO settings VALUES('SessionSettings.Victory', 'int', ?)", (stored,))
                code, summary, _, stderr = run_game("--headless", "--seed", "3", "--seconds", "5", data_dir=data_dir)
                self.assertEqual(code, 0, stderr)
                self.assertEqual(summary["countdown_start"], start)
                self.assertEqual(summary["rounds_won"], 0)
                self.assertIn("The stored victory counter", stderr)


if __name__ == "__main__":
    unittest.main()
