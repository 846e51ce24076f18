"""SIGKILL while the analytics queue drains into a fault server that answers
the Amplitude client slowly (so that a request is under way at most kills):
over the kills and a clean run afterwards every queued event arrives, each
under the insert_id it was queued with, and no insert_id arrives under two
events.

QGAME_DRAIN_KILLS sets the number of kills (default 20) and
QGAME_DRAIN_EVENTS the queue's length (default 3000), for a longer soak."""
import collections
import json
import os
import random
import re
import sqlite3
import subprocess
import tempfile
import threading
import time
import unittest
import uuid
from pathlib import Path

from gamerun import installed_copy

KILLS = int(os.environ.get("QGAME_DRAIN_KILLS", "20"))
EVENTS = int(os.environ.get("QGAME_DRAIN_EVENTS", "3000"))
PENDING = re.compile(r"Track Pending Event: drain_(\d+) ")
SESSION_START = 1767225600000  # ms: the session the queued events were reported in


class FaultServer:
    """The fault server program, answering 200 to everything after 200 ms;
    its log of requests is written when it is closed."""

    def __init__(self, root):
        self.log = Path(root) / "requests.jsonl"
        self.process = subprocess.Popen([os.environ["FAULT_SERVER"], "--log", str(self.log), "--lifetime", "900",
                                         "--delay", "200"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.port = int(self.process.stdout.readline().split()[1])

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=60)
        return [json.loads(line) for line in self.log.read_text().splitlines() if line]


def prepare(root, port):
    exe = installed_copy(root)
    settings_file = Path(root) / "content" / "Analytics" / "Settings.json"
    settings = json.loads(settings_file.read_text())
    # Adjust and Facebook off: the install parameters can be sent at once and
    # the queue drains from the start, one event a frame.
    settings.update({"enableAdjustAndroid": False, "enableFacebookAndroid": False})
    settings["delivery"].update({"mode": "remote", "amplitudeUrl": f"http://127.0.0.1:{port}/2/httpapi",
                                 "retryDelaySeconds": 0.05, "maxRetryDelaySeconds": 0.5})
    settings_file.write_text(json.dumps(settings))
    data = Path(root) / "data"
    data.mkdir()
    entries = [{"eventName": f"drain_{n}", "m_eventDataKeys": ["n"], "m_eventDataValues": [str(n)],
                "m_userDataKeys": [], "m_userDataValues": [], "endPoint": 0} for n in range(EVENTS)]
    ids = [str(uuid.uuid4()) for _ in range(EVENTS)]
    rows = {"Analytics_Events_To_Track": {"m_data": entries},
            "Analytics_Events_To_Track_Ids": {"list": ids},
            "Analytics_Events_To_Track_Times": {"list": [SESSION_START + n for n in range(EVENTS)]},
            "Analytics_Events_To_Track_Sessions": {"list": [SESSION_START] * EVENTS}}
    with sqlite3.connect(data / "settings.db") as db:
        db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
        for key, value in rows.items():
            db.execute("INSERT INTO settings VALUES(?, 'string', ?)", (key, json.dumps(value, separators=(",", ":"))))
        for key in ("TOS_AND_PP_1_ACCEPTED", "ALLOW_PERSONALIZED_ADS_1"):
            db.execute("INSERT INTO settings VALUES(?, 'int', 1)", (key,))
    return exe, data, ids


def run_until_killed(exe, data, seed, drained):
    """Runs the game until `drained` queued events have gone, then kills it."""
    game = subprocess.Popen([exe, "--headless", "--verbose", "--seconds", "1000000", "--seed", str(seed),
                             "--data-dir", str(data)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                            errors="replace")
    seen = threading.Event()
    count = [0]

    def watch():
        for line in game.stderr:
            if PENDING.search(line):
                count[0] += 1
                if count[0] >= drained:
                    seen.set()
        seen.set()

    reader = threading.Thread(target=watch)
    reader.start()
    seen.wait(timeout=120)
    game.kill()
    game.wait(timeout=30)
    reader.join(timeout=30)
    game.stderr.close()
    return count[0]


class KillDuringDrainTest(unittest.TestCase):
    def test_kills_during_the_drain_lose_nothing_and_never_change_an_id(self):
        rng = random.Random(20)
        with tempfile.TemporaryDirectory(prefix="qgame-drain-") as root:
            server = FaultServer(root)
            try:
                exe, data, ids = prepare(root, server.port)
                drained = sum(run_until_killed(exe, data, kill, rng.randint(1, EVENTS // KILLS))
                              for kill in range(KILLS))
                self.assertGreater(drained, KILLS, "the kills came during the drain")
                completed = subprocess.run([exe, "--headless", "--seconds", "120", "--data-dir", str(data)],
                                           capture_output=True, text=True, timeout=600)
                self.assertEqual(completed.returncode, 0, completed.stderr)
            finally:
                requests = server.close()

        ids_of = collections.defaultdict(set)  # event -> insert ids it arrived under
        events_of = collections.defaultdict(set)  # insert id -> events that arrived under it
        sessions = set()  # of the queued events
        for request in requests:
            if request["status"] != 200 or request["path"] != "/2/httpapi":
                continue
            for event in json.loads(request["body"])["events"]:
                identity = (event["event_type"], json.dumps(event["event_properties"], sort_keys=True))
                ids_of[identity].add(event["insert_id"])
                events_of[event["insert_id"]].add(identity)
                if event["event_type"].startswith("drain_"):
                    sessions.add(event["session_id"])
        arrived = {int(props["n"]) for (name, text) in ids_of for props in [json.loads(text)] if name.startswith("drain_")}
        self.assertEqual(set(range(EVENTS)) - arrived, set(), "queued events never accepted")
        self.assertEqual({key: value for key, value in events_of.items() if len(value) > 1}, {},
                         "an insert_id under two events")
        self.assertEqual({key: value for key, value in ids_of.items() if len(value) > 1}, {},
                         "an event under two insert_ids: counted twice")
        self.assertEqual(sessions, {SESSION_START}, "queued in an earlier session, they keep its id")
        for n in (0, EVENTS // 2, EVENTS - 1):
            self.assertEqual(ids_of[(f"drain_{n}", json.dumps({"n": str(n)}))], {ids[n]}, "the id it was queued with")


if __name__ == "__main__":
    unittest.main()
