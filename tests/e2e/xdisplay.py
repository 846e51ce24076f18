"""A virtual X display (Xvfb) for end-to-end runs in a window, driven as a
player would: keys and the pointer through the XTest extension, and the
game's window moved, resized and robbed of the focus through Xlib, as a
window manager would. Tests skip where no X server can start."""
import ctypes
import ctypes.util
import os
import select
import shutil
import subprocess
import time

IS_VIEWABLE = 2
REVERT_TO_PARENT = 2


class WindowAttributes(ctypes.Structure):
    """Xlib's XWindowAttributes."""
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


# Xlib ends the process on a protocol error unless a handler says otherwise;
# a window that the game has just replaced (SDL recreates its window when it
# falls back to software drawing) is no reason to stop a test.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)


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
        self._x11, self._xtst = ctypes.cdll.LoadLibrary(x11_path), ctypes.cdll.LoadLibrary(xtst_path)
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x11.XStringToKeysym.restype = ctypes.c_ulong
        self._x11.XSetErrorHandler(ERROR_HANDLER)
        # The server picks a free display number itself and writes it down,
        # so that displays started side by side never share a number.
        reader, writer = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writer), "-screen", "0", f"{self.width}x{self.height}x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(writer,))
        os.close(writer)
        number = b""
        with os.fdopen(reader, "rb") as numbers:
            ready, _, _ = select.select([numbers], [], [], 10)
            if ready:
                number = numbers.readline().strip()
        if number.isdigit():
            self._display = self._x11.XOpenDisplay(b":" + number)
            if self._display:
                self.name = ":" + number.decode()
                return self.name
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

    # --- the keyboard and the pointer (XTest) ---

    def _code(self, key):
        """The keycode of an X key name ("Escape", "Return", "F9", "a", "Alt_L")."""
        keysym = self._x11.XStringToKeysym(key.encode())
        if keysym == 0:
            raise ValueError(f"no X key is named {key!r}")
        return self._x11.XKeysymToKeycode(ctypes.c_void_p(self._display), ctypes.c_ulong(keysym))

    def key(self, key, down):
        self._xtst.XTestFakeKeyEvent(ctypes.c_void_p(self._display), self._code(key), bool(down), 0)
        self._x11.XFlush(ctypes.c_void_p(self._display))

    def press(self, key, *held):
        """Moves the pointer to the screen's centre, where the game's window
        opens (the key goes to the window under it), and taps `key` with the
        keys `held` (e.g. "Alt_L") held down."""
        self.move(self.width // 2, self.height // 2)
        for modifier in held:
            self.key(modifier, True)
        self.key(key, True)
        self.key(key, False)
        for modifier in reversed(held):
            self.key(modifier, False)

    def move(self, x, y):
        self._xtst.XTestFakeMotionEvent(ctypes.c_void_p(self._display), -1, int(x), int(y), 0)
        self._x11.XFlush(ctypes.c_void_p(self._display))

    def button(self, down, number=1):
        self._xtst.XTestFakeButtonEvent(ctypes.c_void_p(self._display), number, bool(down), 0)
        self._x11.XFlush(ctypes.c_void_p(self._display))

    # --- the window, as a window manager would handle it (Xlib) ---

    def windows(self):
        """The ids of the shown top-level windows."""
        display = ctypes.c_void_p(self._display)
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self._x11.XQueryTree(display, ctypes.c_ulong(self._x11.XDefaultRootWindow(display)),
                                    ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                                    ctypes.byref(count)):
            return []
        shown = [children[i] for i in range(count.value)
                 if (self.geometry(children[i]) or {}).get("map_state") == IS_VIEWABLE]
        if children:
            self._x11.XFree(children)
        return shown

    def game_window(self, timeout=30, settle=1.0):
        """The game's window once it has shown for `settle` seconds (the game
        may replace its first window while it sets up its drawing), else None."""
        deadline = time.time() + timeout
        seen, since = None, None
        while time.time() < deadline:
            shown = [w for w in self.windows() if (self.geometry(w) or {}).get("width", 0) > 1]
            window = shown[-1] if shown else None
            if window != seen:
                seen, since = window, time.time()
            elif window is not None and time.time() - since >= settle:
                return window
            time.sleep(0.1)
        return None

    def geometry(self, window):
        attributes = WindowAttributes()
        if not self._x11.XGetWindowAttributes(ctypes.c_void_p(self._display), ctypes.c_ulong(window),
                                              ctypes.byref(attributes)):
            return None
        return {"x": attributes.x, "y": attributes.y, "width": attributes.width, "height": attributes.height,
                "map_state": attributes.map_state}

    def move_resize(self, window, x, y, width, height):
        self._x11.XMoveResizeWindow(ctypes.c_void_p(self._display), ctypes.c_ulong(window), int(x), int(y),
                                    int(width), int(height))
        self._x11.XFlush(ctypes.c_void_p(self._display))

    def focus(self, window):
        """Gives `window` the keyboard focus, or takes it from every window
        (to the root) with None."""
        display = ctypes.c_void_p(self._display)
        target = window if window is not None else self._x11.XDefaultRootWindow(display)
        self._x11.XSetInputFocus(display, ctypes.c_ulong(target), REVERT_TO_PARENT, 0)
        self._x11.XFlush(display)

    def stop(self):
        if self._display:
            self._x11.XCloseDisplay(ctypes.c_void_p(self._display))
            self._display = None
        if self.process is not None:
            self.process.terminate()
            self.process.wait(timeout=10)
            self.process = None
