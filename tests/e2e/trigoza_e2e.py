"""Drives the real Trigoza program on an X server for the end-to-end tests.

Only the Python standard library and a few X tools: xdotool (keys, mouse,
windows), xprop, ImageMagick's import/display/convert (screenshots, desktop
picture) and libXfixes through ctypes (the mouse cursor's image).

A case is a script tests/e2e/case_<name>.py; tests/e2e/CMakeLists.txt makes it
the ctest test e2e_<name>. It runs on the DISPLAY that tests/e2e/session.sh
(and so ./test.sh) provides:

    def main():
        with Game(settings={"Settings": {"First Run": "False"}}) as game:
            field = game.fight_now()
            mouse_move(100, 100)
            game.leave_fight(field)

    if __name__ == "__main__":
        run_case(main)
"""

import configparser
import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import xml.etree.ElementTree as ElementTree

SCREEN_W, SCREEN_H = 1920, 1080
HERE = os.path.dirname(os.path.abspath(__file__))


class E2EFailure(AssertionError):
    pass


class E2ETimeout(E2EFailure):
    pass


def check(condition, message):
    if not condition:
        raise E2EFailure(message)


def require_display():
    if not os.environ.get("DISPLAY"):
        raise SystemExit(
            "FAIL: the end-to-end tests need an X server and DISPLAY is not set; "
            "run them through ./test.sh or tests/e2e/session.sh")


_work_dir = None


def work_dir():
    """The case's own folder for the settings store, pictures and logs
    ($E2E_WORKDIR, emptied when the case starts, or a new temporary folder)."""
    global _work_dir
    if _work_dir is None:
        _work_dir = os.environ.get("E2E_WORKDIR")
        if _work_dir:
            shutil.rmtree(_work_dir, ignore_errors=True)
            os.makedirs(_work_dir)
        else:
            _work_dir = tempfile.mkdtemp(prefix="trigoza-e2e-")
    return _work_dir


def wait_until(predicate, timeout, what, interval=0.05):
    """Polls predicate() until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2ETimeout("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def run(*args, check_status=True, timeout=30):
    try:
        done = subprocess.run(args, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise E2EFailure("%s did not finish within %d s" % (" ".join(args), timeout))
    if check_status and done.returncode != 0:
        raise E2EFailure("%s failed (%d): %s" % (" ".join(args), done.returncode,
                                                 done.stderr.strip()))
    return done.stdout


def xdotool(*args, check_status=True):
    return run("xdotool", *args, check_status=check_status)


# --- the settings store --------------------------------------------------------

def write_store(path, sections):
    """Types a settings file by hand: {"Settings": {"First Run": "False"}}."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        for section, values in sections.items():
            f.write("[%s]\n" % section)
            for k, v in values.items():
                f.write("%s=%s\n" % (k, v))
            f.write("\n")


def read_store(path):
    """The store as {section: {key: text}}, keys with blanks decoded."""
    parser = configparser.RawConfigParser(delimiters=("=",), strict=False)
    parser.optionxform = str
    parser.read(path)
    return {s: {k.replace("%20", " "): v for k, v in parser[s].items()}
            for s in parser.sections()}


# --- the mouse and the keyboard ------------------------------------------------

def key(*keys):
    """Presses keys (xdotool names: "F2", "Escape", "alt+g") in the focused window,
    through the XTEST extension as a real keyboard would."""
    xdotool("key", "--clearmodifiers", *keys)


def type_text(text):
    xdotool("type", "--delay", "20", text)


def mouse_move(x, y):
    xdotool("mousemove", str(x), str(y))
    wait_until(lambda: mouse_position() == (x, y), 5, "the mouse to reach %d,%d" % (x, y))


def mouse_position():
    out = xdotool("getmouselocation", "--shell")
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["X"]), int(values["Y"])


def click(button=1):
    """Clicks at the mouse position: 1 left, 3 right."""
    xdotool("click", str(button))


# --- windows -------------------------------------------------------------------

def visible_windows(pid=None, name=None):
    """Ids of the mapped top-level windows of one process (by _NET_WM_PID) and/or
    with a title matching the regular expression name."""
    args = ["search", "--all", "--onlyvisible"]
    if pid is not None:
        args += ["--pid", str(pid)]
    if name is not None or pid is None:
        args += ["--name", name or ""]
    out = xdotool(*args, check_status=False)
    return [int(w) for w in out.split()]


def is_visible(wid):
    out = run("xwininfo", "-id", str(wid), check_status=False)
    return "IsViewable" in out


def window_title(wid):
    return xdotool("getwindowname", str(wid), check_status=False).rstrip("\n")


def window_geometry(wid):
    """(x, y, width, height) of the window's client area in screen pixels, None
    when the window is gone."""
    out = run("xwininfo", "-id", str(wid), check_status=False)
    v = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(-?\d+)", out, re.M))
    if len(v) != 4:
        return None
    return (int(v["Absolute upper-left X"]), int(v["Absolute upper-left Y"]),
            int(v["Width"]), int(v["Height"]))


def frame_extents(wid):
    """(left, right, top, bottom) of the window manager's frame around the window."""
    out = run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check_status=False)
    numbers = re.findall(r"\d+", out.split("=", 1)[-1]) if "=" in out else []
    return tuple(int(n) for n in numbers) if len(numbers) == 4 else (0, 0, 0, 0)


def outer_rect(wid):
    """(x, y, width, height) of the window with its frame."""
    geometry = window_geometry(wid)
    check(geometry, "window %d is gone" % wid)
    x, y, w, h = geometry
    left, right, top, bottom = frame_extents(wid)
    return x - left, y - top, w + left + right, h + top + bottom


def active_window():
    out = xdotool("getactivewindow", check_status=False).strip()
    return int(out) if out else None


def activate(wid):
    xdotool("windowactivate", str(wid), check_status=False)
    wait_until(lambda: active_window() == wid, 5, "window %d to become active" % wid)


def is_minimized(wid):
    out = run("xprop", "-id", str(wid), "WM_STATE", "_NET_WM_STATE", check_status=False)
    return "Iconic" in out or "_NET_WM_STATE_HIDDEN" in out


def wait_window(pid, name, timeout=10, exclude=()):
    """Waits for a visible window of pid whose title matches name; returns its id."""
    def found():
        ids = [w for w in visible_windows(pid, name) if w not in exclude]
        return ids[0] if ids else None
    return wait_until(found, timeout, "a window titled /%s/" % name)


def wait_gone(wid, timeout=10):
    wait_until(lambda: not is_visible(wid), timeout, "window %d to disappear" % wid)


# --- the screen ----------------------------------------------------------------

class Shot:
    """A screenshot of the whole screen as packed 8-bit RGB."""

    def __init__(self, rgb, width=SCREEN_W, height=SCREEN_H):
        check(len(rgb) == width * height * 3, "screenshot has the wrong size")
        self.rgb, self.width, self.height = rgb, width, height

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def row(self, y):
        stride = self.width * 3
        return self.rgb[y * stride:(y + 1) * stride]

    def diff(self, other):
        """(number of differing pixels, bounding box (x0, y0, x1, y1) inclusive or None)."""
        count, box = 0, None
        chunk = 64
        for y in range(self.height):
            a, b = self.row(y), other.row(y)
            if a == b:
                continue
            for start in range(0, self.width, chunk):
                if a[3 * start:3 * (start + chunk)] == b[3 * start:3 * (start + chunk)]:
                    continue
                for x in range(start, min(start + chunk, self.width)):
                    if a[3 * x:3 * x + 3] != b[3 * x:3 * x + 3]:
                        count += 1
                        if box is None:
                            box = [x, y, x, y]
                        else:
                            box = [min(box[0], x), box[1], max(box[2], x), y]
        return count, tuple(box) if box else None

    def save(self, path):
        """Writes the shot as PNG (or any format ImageMagick knows by the name)."""
        raw = path + ".rgb"
        with open(raw, "wb") as f:
            f.write(self.rgb)
        run("convert", "-size", "%dx%d" % (self.width, self.height), "-depth", "8",
            "rgb:" + raw, path)
        os.remove(raw)


def screen_size():
    """(width, height) of the screen of $DISPLAY: SCREEN_W x SCREEN_H on the
    session's X server, another size on a server that a case starts itself."""
    out = run("xwininfo", "-root")
    size = dict(re.findall(r"^\s*(Width|Height):\s*(\d+)", out, re.M))
    check(len(size) == 2, "no size of the screen in: %s" % out)
    return int(size["Width"]), int(size["Height"])


def screenshot():
    """The root window as the X server shows it (the mouse cursor is not in it)."""
    rgb = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True, timeout=30).stdout
    return Shot(rgb, *screen_size())


def wait_screen(judge, timeout, what):
    """Takes screenshots until judge(shot) returns None and returns that shot;
    judge returns the reason why a shot does not pass (yet)."""
    deadline = time.monotonic() + timeout
    while True:
        shot = screenshot()
        reason = judge(shot)
        if reason is None:
            return shot
        if time.monotonic() > deadline:
            raise E2EFailure("%s: %s" % (what, reason))
        time.sleep(0.1)


def box_inside(box, rect):
    """Whether the inclusive box (x0, y0, x1, y1) lies inside rect (x, y, w, h)."""
    x, y, w, h = rect
    return box[0] >= x and box[1] >= y and box[2] < x + w and box[3] < y + h


def box_size(box):
    return box[2] - box[0] + 1, box[3] - box[1] + 1


def differs_within_one_frame(reference, what):
    """A screen judge: the screen equals reference except within one enemy
    frame, which must be there. what names the reference in the message."""
    def judge(shot):
        count, box = shot.diff(reference)
        if box is None:
            return "the screen still equals %s: no enemy to be seen" % what
        w, h = box_size(box)
        if w > FRAME_W or h > FRAME_H:
            return "%d pixels differ from %s within %dx%d at %s, more than one %dx%d frame" \
                   % (count, what, w, h, box[:2], FRAME_W, FRAME_H)
        return None
    return judge


def desktop_pattern(x, y):
    return ((x * 7 + y * 3) & 255, (y * 5 ^ x) & 255, ((x >> 3) + (y >> 2) * 9) & 255)


def paint_desktop(folder, picture=None):
    """Paints the root window with picture or, by default, with a pattern in
    which no two nearby pixels are alike, so that a shifted or scaled copy of
    the desktop never passes for it. Returns the screenshot of the desktop."""
    path = picture or os.path.join(folder, "desktop.ppm")
    if not os.path.exists(path):
        data = bytearray()
        for y in range(SCREEN_H):
            for x in range(SCREEN_W):
                data += bytes(desktop_pattern(x, y))
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (SCREEN_W, SCREEN_H) + data)
    # display exits with status 1 after setting the root picture; the shot tells.
    fit = ["-resize", "%dx%d!" % (SCREEN_W, SCREEN_H)] if picture else []
    run("display", "-window", "root", *fit, path, check_status=False)
    shot = screenshot()
    if picture is None:
        check(shot.pixel(100, 100) == desktop_pattern(100, 100)
              and shot.pixel(1500, 900) == desktop_pattern(1500, 900),
              "could not paint the desktop picture")
    return shot


# --- the mouse cursor ----------------------------------------------------------

class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong),
                ("pixels", ctypes.POINTER(ctypes.c_ulong))]


def _x_library(name):
    path = ctypes.util.find_library(name) or "lib%s.so.6" % name
    return ctypes.CDLL(path)


def _open_x_display():
    """libX11 with its display functions declared, and the display of $DISPLAY."""
    x11 = _x_library("X11")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(os.environ["DISPLAY"].encode())
    check(display, "cannot open the X display")
    return x11, display


def cursor_image(argb=False):
    """The cursor the X server shows now: (hot spot (x, y), rows of text with
    'X' for an opaque pixel and '.' for a transparent one), or with argb rows
    of premultiplied 0xAARRGGBB pixels."""
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    x11, display = _open_x_display()
    x11.XFree.argtypes = [ctypes.c_void_p]
    try:
        image = xfixes.XFixesGetCursorImage(display)
        check(image, "the X server gave no cursor image")
        c = image.contents
        rows = [[c.pixels[y * c.width + x] & 0xFFFFFFFF for x in range(c.width)]
                for y in range(c.height)]
        if not argb:
            rows = ["".join("X" if p >> 24 else "." for p in row) for row in rows]
        hot = (c.xhot, c.yhot)
        x11.XFree(image)
        return hot, rows
    finally:
        x11.XCloseDisplay(display)


class PixelProbe:
    """Reads single pixels or small areas of the screen straight from the X
    server, in well under a millisecond each: fast enough to time what the
    program draws."""

    def __init__(self):
        self.x11, self.display = _open_x_display()
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.root = self.x11.XDefaultRootWindow(self.display)

    def area(self, x, y, w, h):
        """The pixels of the area as a tuple of 0xRRGGBB values, row by row."""
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        image = self.x11.XGetImage(self.display, self.root, x, y, w, h, all_planes, z_pixmap)
        check(image, "the X server gave no image of %dx%d at %d,%d" % (w, h, x, y))
        try:
            return tuple(self.x11.XGetPixel(image, i, j) & 0xFFFFFF for j in range(h) for i in range(w))
        finally:
            self.x11.XDestroyImage(image)

    def rgb(self, x, y):
        p = self.area(x, y, 1, 1)[0]
        return p >> 16, (p >> 8) & 255, p & 255

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


# --- the sound ----------------------------------------------------------------

class SoundRecorder:
    """Records what plays on the session's null output (tests/e2e/session.sh
    starts PulseAudio with it):

        with SoundRecorder() as sound:
            ...
        check(sound.peak() > 1000, "no sound")
    """

    def __init__(self, folder=None):
        handle, self.path = tempfile.mkstemp(suffix=".raw", prefix="sound-", dir=folder or work_dir())
        os.close(handle)
        sink = os.environ.get("TRIGOZA_NULL_SINK")
        check(sink, "no sound server: run the tests through ./test.sh or tests/e2e/session.sh")
        self.device = sink + ".monitor"

    def __enter__(self):
        self.process = subprocess.Popen(
            ["parec", "-d", self.device, "--format=s16le", "--rate=44100", "--channels=1",
             "--latency-msec=20", self.path], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(0.3)  # the stream is connected
        return self

    def __exit__(self, kind=None, *exc):
        time.sleep(0.3)  # the last samples have arrived
        try:
            if kind is None:  # an idle null sink hands out its silence in blocks of 2 s
                wait_until(lambda: os.path.getsize(self.path) > 0, 5,
                           "the first samples from %s" % self.device)
        finally:
            self.process.terminate()
            self.process.wait(5)
        return False

    def samples(self):
        with open(self.path, "rb") as f:
            data = f.read()
        return memoryview(data[:len(data) // 2 * 2]).cast("h")

    def peak(self):
        """The largest amplitude recorded, 0 for silence."""
        return max((abs(v) for v in self.samples()), default=0)


# --- the program ---------------------------------------------------------------

def check_running(process):
    status = process.poll()
    check(status is None, "the program ended with status %s" % status)


def stop_process(process):
    """Ends the program as a desktop's logout would, and for good if it lingers."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class HoldTrace:
    """The game's trace (TRIGOZA_TRACE) as Timed Fight's holds write it."""

    def __init__(self, path):
        self.path = path

    def events(self):
        if not os.path.exists(self.path):
            return []
        with open(self.path) as trace:
            return [line.split() for line in trace if line.strip()]

    def holds(self):
        return [e[2] for e in self.events() if e[0] == "hold" and len(e) > 2]

    def count(self, name):
        return sum(1 for e in self.events() if e[0] == name)

    def wait_hold(self, status, timeout, what):
        seen = len(self.holds())
        return wait_until(lambda: status in self.holds()[seen:] or (self.holds() and self.holds()[-1] == status),
                          timeout, what)


def nudge():
    """Input from the player, as the idle time sees it: a relative move is
    input, where an absolute one only puts the pointer elsewhere."""
    xdotool("mousemove_relative", "--", "5", "5")
    xdotool("mousemove_relative", "--", "-5", "-5")


class Game:
    """The program under test with its own settings store. Use it in a with
    block: the program is always ended at the end of it."""

    def __init__(self, settings=None, folder=None, env=None):
        """env: environment variables to set for the program, beyond the store's."""
        require_display()
        self.folder = folder or work_dir()
        self.env = env or {}
        self.binary = os.environ.get("TRIGOZA_BIN") or os.path.join(
            HERE, "..", "..", "build", "bin", "trigoza")
        check(os.access(self.binary, os.X_OK), "no program at %s" % self.binary)
        self.config_home = tempfile.mkdtemp(prefix="config-", dir=self.folder)
        self.data_home = tempfile.mkdtemp(prefix="data-", dir=self.folder)
        if settings:
            self.write_settings(settings)
        self.process = None
        self.main_window = None

    # The settings store: $XDG_CONFIG_HOME/Trigoza/Trigoza.ini.
    @property
    def settings_path(self):
        return os.path.join(self.config_home, "Trigoza", "Trigoza.ini")

    def write_settings(self, sections):
        write_store(self.settings_path, sections)

    def read_settings(self):
        return read_store(self.settings_path)

    def start(self, timeout=20):
        """Starts the program (again, after it ended) on the same store."""
        if self.process:
            self.kill()
            self.log.close()
        env = dict(os.environ, XDG_CONFIG_HOME=self.config_home, XDG_DATA_HOME=self.data_home,
                   QT_QPA_PLATFORM="xcb")
        env.update(self.env)
        env.pop("WAYLAND_DISPLAY", None)
        self.log = open(os.path.join(self.folder, "trigoza.log"), "ab")
        self.process = subprocess.Popen([self.binary], env=env, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.main_window = wait_until(self._main_window_shown, timeout,
                                      "the main window \"Trigoza\"")
        return self

    def _main_window_shown(self):
        self.check_running()
        ids = visible_windows(self.process.pid, "^Trigoza$")
        return ids[0] if ids else None

    def run_command_line(self, *args, env=None):
        """Runs the program with a command line and no display on the same stores,
        with the game's environment and env; returns (exit status, standard
        output, standard error)."""
        extra = env or {}
        env = dict(os.environ, XDG_CONFIG_HOME=self.config_home, XDG_DATA_HOME=self.data_home)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        env.update(self.env)
        env.update(extra)
        done = subprocess.run([self.binary, *args], env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=30)
        return done.returncode, done.stdout.decode(), done.stderr.decode()

    def check_running(self):
        check_running(self.process)

    def windows(self):
        return visible_windows(self.process.pid)

    def wait_window(self, name, timeout=10, exclude=()):
        return wait_window(self.process.pid, name, timeout, exclude)

    def activate_main(self):
        activate(self.main_window)

    def wait_exit(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise E2EFailure("the program did not end within %d s" % timeout)

    def kill(self):
        if self.process:
            stop_process(self.process)

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.__exit__()
            raise

    def __exit__(self, kind=None, *exc):
        if kind is not None and self.process:
            try:  # the screen as the failure left it, before the program goes
                screenshot().save(os.path.join(self.folder, "failure.png"))
            except Exception:
                pass
        self.kill()
        if self.process:
            self.log.close()
        return False

    # Fights.
    def fight_now(self, tries=3):
        """Presses F2 in the main window until the battlefield comes (the command
        is disabled until start-up has finished). Returns the battlefield's id."""
        for attempt in range(tries):
            self.activate_main()
            key("F2")
            try:
                return self.wait_battlefield(timeout=5)
            except E2ETimeout:
                if attempt == tries - 1:
                    raise
        return None

    def start_duel(self):
        """F2 with the mouse resting at the bottom; returns the battlefield and the
        enemy's bounding box."""
        mouse_move(960, 1075)
        self.activate_main()
        desktop = screenshot()
        field = self.fight_now()
        standoff = wait_screen(lambda shot: None if shot.diff(desktop)[1] else "no enemy yet",
                               10, "the enemy after F2")
        return field, enemy_box(desktop, standoff)

    def wait_battlefield(self, timeout=10):
        """Waits for the battlefield: a window of the program that covers the
        whole screen. Returns its id."""
        def found():
            self.check_running()
            for wid in self.windows():
                if wid != self.main_window and window_geometry(wid) == (0, 0) + screen_size():
                    return wid
            return None
        return wait_until(found, timeout, "the battlefield to cover the screen")

    def battlefield_shown(self):
        """Whether a window of the program covers the whole screen now."""
        try:
            return bool(self.wait_battlefield(timeout=0))
        except E2ETimeout:
            return False

    def leave_fight(self, battlefield, answer=None, timeout=10):
        """Presses Escape on the battlefield and deals with each window that
        comes up, until the battlefield is gone: answer(wid, title) when given,
        else Enter. Returns the titles of the windows in their order."""
        known = set(self.windows())
        titles = []
        key("Escape")

        def settled():
            self.check_running()
            current = self.windows()
            if battlefield not in current:
                return True
            for wid in current:
                if wid not in known:
                    known.add(wid)
                    titles.append(window_title(wid))
                    activate(wid)
                    if answer:
                        answer(wid, titles[-1])
                    else:
                        key("Return")
            return False
        wait_until(settled, timeout, "the battlefield to close after Escape")
        return titles

    def exit_by_menu(self):
        """Game > Exit; returns once the program has ended well."""
        self.activate_main()
        key("alt+g")
        key("x")
        status = self.wait_exit()
        check(status == 0, "Exit ended the program with status %d" % status)


# --- the translations ------------------------------------------------------------

def translations(language):
    """{(context, English text): translation} of the game's translation into
    language, from its source in translations/."""
    path = os.path.join(HERE, "..", "..", "translations", "trigoza_%s.ts" % language)
    texts = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            texts[(name, message.findtext("source"))] = message.findtext("translation")
    return texts


# --- the enemy -----------------------------------------------------------------

FRAME_W, FRAME_H = 40, 70           # the default theme's frame
HIT_BOX = (3, 13, 22, 68)           # its hit box: left, top, right, bottom (inclusive)


def answer_prompt(wid, title):
    """A box after a fight, for Game.leave_fight: the name prompt of a best
    time gets "Annie"; every box is closed with Return."""
    if title == "Congratulations":
        key("ctrl+a")
        type_text("Annie")
    key("Return")


def differences_within(box, a, b):
    """How many pixels of the inclusive box differ between two shots."""
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if a.pixel(x, y) != b.pixel(x, y))


def enemy_box(desktop, shot):
    """Where the enemy's frame changed the desktop: (x0, y0, x1, y1) inclusive."""
    count, box = shot.diff(desktop)
    check(box is not None, "no enemy on the battlefield: it equals the desktop")
    w, h = box_size(box)
    check(w <= FRAME_W and h <= FRAME_H,
          "%d pixels differ from the desktop within %dx%d, more than one frame" % (count, w, h))
    return box


def sure_hit(box):
    """A point inside the hit box wherever the frame lies around the figure's
    bounding box (the frame's corner is somewhere in [x1 - 39, x0] x [y1 - 69, y0])."""
    x0, y0, x1, y1 = box
    left, top, right, bottom = HIT_BOX
    xs = (x0 + left, x1 - (FRAME_W - 1) + right)
    ys = (y0 + top, y1 - (FRAME_H - 1) + bottom)
    check(xs[0] <= xs[1] and ys[0] <= ys[1],
          "the figure at %s is too small to be sure of a hit" % (box,))
    return (xs[0] + xs[1]) // 2, (ys[0] + ys[1]) // 2


def run_named_case(cases, usage):
    """Runs the case that the command line names (one of cases, by name), for
    desktops that take their own pictures; prints PASS or FAIL and exits with
    the status ctest reads. usage is shown for a missing or unknown name."""
    if len(sys.argv) != 2 or sys.argv[1] not in cases:
        sys.exit(usage)
    try:
        cases[sys.argv[1]]()
    except AssertionError as failure:
        print("FAIL: %s" % failure)
        sys.exit(1)
    print("PASS")


def run_case(main):
    """Runs a case and turns its outcome into the exit status ctest reads; on a
    failure the screen is kept as failure.png in the case's folder."""
    require_display()
    try:
        main()
    except Exception as failure:  # every failure ends the same way
        if not isinstance(failure, E2EFailure):
            traceback.print_exc()
        path = os.path.join(work_dir(), "failure.png")
        if not os.path.exists(path):
            try:
                screenshot().save(path)
            except Exception:  # the picture is a help, not the verdict
                path = "(none)"
        print("FAIL: %s\nscreen at the failure: %s" % (failure, path))
        sys.exit(1)
    print("PASS")
