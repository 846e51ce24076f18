"""The monkey: storms the game's real window on a virtual X display with
random input -- keys from the game's whole key set at random intervals,
clicks and drags at random points, resizes of the window and losses of its
focus -- and then checks that a fixed input script still reaches a round,
pauses it, resumes it and quits: no freeze, no crash, no sanitizer report.

A storm that fails leaves its seed and every input it sent in
<out>/storm-<seed>.json (and the game's stderr beside it), which --replay
sends again at the same moments:

    python3 tests/e2e/monkey.py --game build/bin/game [--storms 10] [--seconds 30] [--out DIR]
    python3 tests/e2e/monkey.py --game build/bin/game --replay DIR/storm-3.json

MONKEY_GAME_ARGS adds arguments to the game's (e.g. --verbose, to see what
it logged while a storm is replayed). scripts/monkey runs the long version;
the end-to-end tests a short one."""
import argparse
import json
import os
import random
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gamerun import answer_consent  # noqa: E402
from xdisplay import VirtualDisplay  # noqa: E402

# Every key the game answers (X names): back, press, focus, pause, mute,
# debug read-outs, turn, fullscreen, screenshot, the arrows and WASD.
KEYS = ["Escape", "Return", "Tab", "p", "m", "F3", "F9", "F11", "F12", "space",
        "Left", "Right", "Up", "Down", "w", "a", "s", "d"]
DEVICES = ["desktop", "ios-notch", "android-punch-hole", "tablet"]
STARTUP_SECONDS = 3
# After the storm: a round from whatever was left, a pause, the round again, the end.
CHECK = ["seek round 40", "key press Escape", "expect PausePopup 5", "key press Escape",
         "expect GamePlayScreen 5", "quit"]
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


class Failure(Exception):
    pass


def random_action(rng, screen):
    """One input, as recorded: keys and the pointer through XTest, the window
    through Xlib. `screen` is (width, height)."""
    width, height = screen
    kind = rng.choices(["key", "hold", "click", "drag", "resize", "blur"], weights=[50, 10, 15, 10, 7, 8])[0]
    if kind == "key":
        held = ["Alt_L"] if rng.random() < 0.05 else []
        return {"kind": "key", "key": "Return" if held else rng.choice(KEYS), "held": held}
    if kind == "hold":
        return {"kind": "hold", "key": rng.choice(["Left", "Right", "Up", "Down", "w", "a", "s", "d"]),
                "seconds": round(rng.uniform(0.1, 1.0), 3)}
    if kind == "click":
        return {"kind": "click", "at": [rng.random(), rng.random()]}
    if kind == "drag":
        return {"kind": "drag", "path": [[rng.random(), rng.random()] for _ in range(rng.randint(2, 8))]}
    if kind == "resize":
        w, h = rng.randint(200, width), rng.randint(200, height)
        return {"kind": "resize", "rect": [rng.randint(0, width - w), rng.randint(0, height - h), w, h]}
    return {"kind": "blur", "seconds": round(rng.uniform(0.05, 0.8), 3)}


class Game:
    """One run of the game in its window, restarted when the storm has quit it
    the regular way (the menu's Quit), since that is no fault."""

    def __init__(self, exe, display, seed, seconds, folder):
        self.exe, self.display, self.seed, self.folder = exe, display, seed, folder
        self.data = os.path.join(folder, "data")
        os.makedirs(self.data)
        self.deadline = time.time() + STARTUP_SECONDS + seconds
        self.stderr = []  # of each run of the game, once it has ended
        self.log = None
        self.environment = dict(display.game_environment(), PATH=self._no_browser() + os.pathsep + os.environ["PATH"])
        self.process = self.window = None

    def _no_browser(self):
        """A stand-in xdg-open, so that a link the storm clicks opens nothing."""
        tools = os.path.join(self.folder, "tools")
        os.makedirs(tools)
        opener = os.path.join(tools, "xdg-open")
        with open(opener, "w") as file:
            file.write("#!/bin/sh\nexit 0\n")
        os.chmod(opener, os.stat(opener).st_mode | stat.S_IEXEC)
        return tools

    def start(self):
        script = os.path.join(self.folder, "check.txt")
        wait = max(1.0, self.deadline - time.time() + 1.0)
        with open(script, "w") as file:
            file.write("\n".join([f"wait {wait:.2f}", *CHECK]) + "\n")
        device = DEVICES[self.seed % len(DEVICES)]
        # A file, not a pipe: a game that says much must not block on it.
        self.log = open(os.path.join(self.folder, f"stderr-{len(self.stderr)}.txt"), "w+")
        self.process = subprocess.Popen(
            [self.exe, "--seed", str(self.seed), "--device", device, "--input-script", script,
             "--data-dir", self.data, *os.environ.get("MONKEY_GAME_ARGS", "").split()],
            stdout=subprocess.DEVNULL, stderr=self.log, env=self.environment)
        self.window = self.display.game_window()
        if self.window is None:
            raise Failure("the window did not show")

    def said(self):
        """What the running game wrote on stderr, once it has ended."""
        self.log.seek(0)
        text = self.log.read()
        self.log.close()
        self.stderr.append(text)
        return text

    def check_alive(self):
        """Restarts a game the storm quit; a failure for any other end."""
        code = self.process.poll()
        if code is None:
            return
        self.said()
        if code != 0:
            raise Failure(f"the game ended with code {code} during the storm")
        self.start()

    def finish(self, timeout=90):
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            self.said()
            raise Failure(f"the game did not reach its end within {timeout} s after the storm: a freeze")
        stderr = self.said()
        reports = [line for line in stderr.splitlines() if line.startswith(SANITIZER_REPORTS)]
        if reports:
            raise Failure(f"sanitizer report: {reports[0]}")
        if self.process.returncode != 0:
            raise Failure(f"the check after the storm failed (code {self.process.returncode}): "
                          f"{stderr.strip().splitlines()[-1] if stderr.strip() else ''}")


def send(display, game, action):
    """Sends one recorded input to the game's window."""
    geometry = display.geometry(game.window) or {"x": 0, "y": 0, "width": display.width, "height": display.height}
    def point(fraction):
        return (geometry["x"] + int(fraction[0] * max(1, geometry["width"] - 1)),
                geometry["y"] + int(fraction[1] * max(1, geometry["height"] - 1)))
    kind = action["kind"]
    if kind == "key":
        display.focus(game.window)
        for modifier in action["held"]:
            display.key(modifier, True)
        display.key(action["key"], True)
        display.key(action["key"], False)
        for modifier in action["held"]:
            display.key(modifier, False)
    elif kind == "hold":
        display.focus(game.window)
        display.key(action["key"], True)
        time.sleep(action["seconds"])
        display.key(action["key"], False)
    elif kind in ("click", "drag"):
        path = [action["at"]] if kind == "click" else action["path"]
        display.move(*point(path[0]))
        display.button(True)
        for step in path[1:]:
            time.sleep(0.03)
            display.move(*point(step))
        display.button(False)
    elif kind == "resize":
        display.move_resize(game.window, *action["rect"])
    elif kind == "blur":
        display.focus(None)
        time.sleep(action["seconds"])
        display.focus(game.window)


def storm(exe, seed, seconds, out, replay=None):
    """One storm; raises Failure after saving what it sent."""
    display = VirtualDisplay()
    if display.start() is None:
        raise RuntimeError("no X server can start here; scripts/setup installs xvfb and xauth")
    sent = []
    with tempfile.TemporaryDirectory(prefix=f"qgame-monkey-{seed}-") as folder:
        game = Game(exe, display, seed, seconds, folder)
        try:
            if seed % 2 == 0:  # odd seeds meet the consent questions
                answer_consent(game.data)
            game.start()
            began = time.time()
            rng = random.Random(seed)
            planned = iter(replay) if replay is not None else None
            while time.time() < game.deadline:
                if planned is not None:
                    entry = next(planned, None)
                    if entry is None:
                        break
                    time.sleep(max(0.0, entry["at"] - (time.time() - began)))
                    action = entry["input"]
                else:
                    time.sleep(rng.uniform(0.01, 1.0))
                    action = random_action(rng, (display.width, display.height))
                game.check_alive()
                sent.append({"at": round(time.time() - began, 3), "input": action})
                send(display, game, action)
            display.focus(game.window)
            game.check_alive()
            game.finish()
        except Failure as failure:
            if game.process is not None and game.process.poll() is None:
                game.process.kill()
                game.process.wait()
                game.said()
            os.makedirs(out, exist_ok=True)
            record = os.path.join(out, f"storm-{seed}.json")
            with open(record, "w") as file:
                json.dump({"seed": seed, "seconds": seconds, "failure": str(failure), "sent": sent}, file, indent=1)
            with open(os.path.join(out, f"storm-{seed}.stderr.txt"), "w") as file:
                file.write("\n".join(game.stderr))
            raise Failure(f"storm {seed}: {failure}; its input is in {record}") from None
        finally:
            if game.process is not None and game.process.poll() is None:
                game.process.kill()
                game.process.wait()
            display.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the game's executable")
    parser.add_argument("--storms", type=int, default=10)
    parser.add_argument("--seconds", type=float, default=30.0, help="seconds of random input a storm lasts")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "qgame-monkey"),
                        help="where a failed storm's seed and input go")
    parser.add_argument("--replay", help="a failed storm's record to send again")
    arguments = parser.parse_args()
    if arguments.replay:
        with open(arguments.replay) as file:
            record = json.load(file)
        runs = [(record["seed"], record["seconds"], record["sent"])]
    else:
        runs = [(seed, arguments.seconds, None)
                for seed in range(arguments.first_seed, arguments.first_seed + arguments.storms)]
    failed = 0
    for seed, seconds, replay in runs:
        started = time.time()
        try:
            storm(arguments.game, seed, seconds, arguments.out, replay)
            print(f"storm {seed}: passed in {time.time() - started:.0f} s", flush=True)
        except Failure as failure:
            failed += 1
            print(failure, flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
