"""Runs the real executable for the end-to-end tests."""
import json
import os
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


def temp_data_dir():
    return tempfile.TemporaryDirectory(prefix="qgame-e2e-")
