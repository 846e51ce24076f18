"""SIGKILL at random moments of runs with analytics traffic: after each one
the store passes SQLite's integrity check and no stored value goes back, and
no event reported more than a second before the kill is lost."""
import collections
import json
import re
import os
import random
import sqlite3
import subprocess
import threading
import time
import unittest
from pathlib import Path

from gamerun import game_exe, run_game, temp_data_dir

KILLS = 20
VICTORY_KEY = "SessionSettings.Victory"
USER_DATA_KEY = "AnalyticsModule_User_Data"


def integrity(path):
    # Read-write, as the next run opens it: a journal the kill left behind
    # is rolled back first.
    with sqlite3.connect(path, timeout=10) as db:
        return db.execute("PRAGMA integrity_check").fetchone()[0]


def stored_values(data_dir):
    with sqlite3.connect(Path(data_dir) / "settings.db") as db:
        rows = dict(db.execute("SELECT key, value FROM settings"))
    user = json.loads(rows[USER_DATA_KEY]) if USER_DATA_KEY in rows else {}
    return {"victories": rows.get(VICTORY_KEY, 0), "sessions": user.get("sessionCount", 0)}


def databases(data_dir):
    return [path for path in Path(data_dir).rglob("*.db")]


REPORTED = re.compile(r"TrackEvent \[AMPLITUDE\]: (\S+)")


def reported_events(stream, into):
    """Collects (arrival time, name) of each event the game reports, as its
    log says so."""
    for line in stream:
        match = REPORTED.search(line)
        if match and "InternalTrackEvent" not in line:
            into.append((time.monotonic(), match.group(1)))


def delivered_events(data_dir):
    local = Path(data_dir) / "analytics" / "amplitude.jsonl"
    if not local.exists():
        return collections.Counter()
    return collections.Counter(json.loads(line)["event_type"] for line in local.read_text().splitlines() if line)


class KillTest(unittest.TestCase):
    def test_random_kills_damage_nothing_and_lose_nothing(self):
        rng = random.Random(20261226)
        with temp_data_dir() as data:
            before = {"victories": 0, "sessions": 0}
            must_arrive = collections.Counter()
            for kill in range(KILLS):
                # Some runs die at start-up, most in play; the virtual clock
                # makes a few of them win rounds before the kill.
                delay = rng.choice([rng.uniform(0.05, 0.5), rng.uniform(0.5, 4.0), rng.uniform(0.5, 4.0)])
                game = subprocess.Popen([game_exe(), "--headless", "--verbose", "--seconds", "1000000", "--seed",
                                         str(kill), "--data-dir", data], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True, errors="replace")
                events = []
                reader = threading.Thread(target=reported_events, args=(game.stderr, events))
                reader.start()
                time.sleep(delay)
                killed_at = time.monotonic()
                game.kill()
                game.wait(timeout=30)
                reader.join(timeout=30)
                game.stderr.close()
                must_arrive.update(name for at, name in events if at <= killed_at - 1.0)
                for path in databases(data):
                    self.assertEqual(integrity(path), "ok", f"{path.name} after kill {kill} at {delay:.2f} s")
                if not (Path(data) / "settings.db").exists():
                    continue
                now = stored_values(data)
                for name, value in now.items():
                    self.assertGreaterEqual(value, before[name], f"{name} went back at kill {kill} ({delay:.2f} s)")
                before = now
            self.assertGreater(before["sessions"], KILLS // 2, "most runs got as far as their session")
            # A clean run afterwards reads it all and sends what is left.
            code, summary, _, stderr = run_game("--headless", "--verbose", "--seconds", "1", data_dir=data)
            self.assertEqual(code, 0, stderr)
            self.assertNotIn("cannot be used", stderr)
            self.assertNotIn("not a usable settings database", stderr)
            must_arrive.update(match.group(1) for line in stderr.splitlines()
                               if (match := REPORTED.search(line)) and "InternalTrackEvent" not in line)
            self.assertGreater(sum(must_arrive.values()), KILLS // 2, "the runs had analytics traffic")
            delivered = delivered_events(data)
            missing = {name: count - delivered[name] for name, count in must_arrive.items() if delivered[name] < count}
            self.assertEqual(missing, {}, "events reported over a second before a kill, never delivered")


if __name__ == "__main__":
    unittest.main()
