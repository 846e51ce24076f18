"""A virtual X display (Xvfb) for end-to-end runs in a window, with keys sent
through the XTest extension. Tests skip where no X server can start."""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import time

KEYSYMS = {"F9": 0xFFC6, "F12": 0xFFC9, "Escape": 0xFF1B, "space": 0x20, "KP_Add": 0xFFAB}


class VirtualDisplay:
    def __init__(self, width=1280, height=1024):
        self.width, self.height = width, height
        self.process = None
        self.name = None
        self._x11 = self._xtst = self._display = None

    def start(self):
        """The display's name, or None when no X server can start here."""
        if shutil.which("Xvfb") is None:
            return None
        x11_path, xtst_path = ctypes.util.find_library("X11"), ctypes.util.find_library("Xtst")
        if x11_path is None or xtst_path is None:
            return None
        for number in range(91, 120):
            if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            self.process = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", f"{self.width}x{self.height}x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self._x11, self._xtst = ctypes.cdll.LoadLibrary(x11_path), ctypes.cdll.LoadLibrary(xtst_path)
            self._x11.XOpenDisplay.restype = ctypes.c_void_p
            for _ in range(50):
                time.sleep(0.1)
                self._display = self._x11.XOpenDisplay(f":{number}".encode())
                if self._display:
                    self.name = f":{number}"
                    return self.name
                if self.process.poll() is not None:
                    break
            self.stop()
        return None

    def game_environment(self):
        """The environment for the game in a window on this display: no sound
        device, no Wayland. Under the sanitizers the leak check is off for
        windowed runs only: the display stack SDL loads (D-Bus, Mesa's
        software driver, which is unloaded before the check) leaves blocks
        that cannot be traced to their library; headless runs keep the check."""
        environment = dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy")
        environment.pop("WAYLAND_DISPLAY", None)
        sanitizer = environment.get("ASAN_OPTIONS")
        if sanitizer:
            environment["ASAN_OPTIONS"] = sanitizer + ":detect_leaks=0"
        return environment

    def press(self, key):
        """Moves the pointer to the screen's centre, where the game's window
        opens (the key goes to the window under it), and taps `key`."""
        x11, xtst, display = self._x11, self._xtst, ctypes.c_void_p(self._display)
        xtst.XTestFakeMotionEvent(display, -1, self.width // 2, self.height // 2, 0)
        code = x11.XKeysymToKeycode(display, ctypes.c_ulong(KEYSYMS[key]))
        xtst.XTestFakeKeyEvent(display, code, True, 0)
        xtst.XTestFakeKeyEvent(display, code, False, 0)
        x11.XFlush(display)

    def stop(self):
        if self._display:
            self._x11.XCloseDisplay(ctypes.c_void_p(self._display))
            self._display = None
        if self.process is not None:
            self.process.terminate()
            self.process.wait(timeout=10)
            self.process = None
