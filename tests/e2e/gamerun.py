"""Runs the real executable for the end-to-end tests."""
import json
import os
import shutil
import subprocess
import tempfile


def game_exe():
    return os.environ["GAME_EXE"]


def run_game(*args, data_dir=None, timeout=300, env=None):
    """Runs the game headless; returns (exit code, summary dict or None, stdout, stderr)."""
    command = [game_exe(), *args]
    if data_dir is not None:
        command += ["--data-dir", str(data_dir)]
    environment = dict(os.environ if env is None else env)
    completed = subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=environment)
    lines = [line for line in completed.stdout.splitlines() if line.strip()]
    summary = None
    if lines:
        try:
            summary = json.loads(lines[-1])
        except json.JSONDecodeError:
            summary = None
    return completed.returncode, summary, completed.stdout, completed.stderr


def installed_copy(root):
    """The executable with a copy of its content, which a test may change."""
    exe = os.path.join(root, "game")
    shutil.copy2(game_exe(), exe)
    shutil.copytree(os.path.join(os.path.dirname(game_exe()), "content"), os.path.join(root, "content"))
    return exe


def temp_data_dir():
    return tempfile.TemporaryDirectory(prefix="qgame-e2e-")


def answer_consent(data_dir):
    """Stores answers to the consent questions, as a player's earlier start
    would have, so that a windowed run shows its round without asking."""
    import sqlite3
    connection = sqlite3.connect(os.path.join(str(data_dir), "settings.db"))
    with connection:
        connection.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT, value)")
        for key in ("TOS_AND_PP_1_ACCEPTED", "ALLOW_PERSONALIZED_ADS_1"):
            connection.execute("INSERT OR REPLACE INTO settings VALUES (?, 'int', 1)", (key,))
    connection.close()
