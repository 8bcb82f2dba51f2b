"""Drives the real Trigoza program as a Wayland client on the headless GNOME
desktop that session.sh starts, through the desktop's own D-Bus services:

- pictures of the screen from gnome-shell (org.gnome.Shell.Screenshot). The
  shell answers only a few well-known names; the test takes one of them,
  org.gnome.Screenshot, which nothing else here owns. They leave the pointer out.
- the pointer and the keyboard from a remote desktop session of mutter
  (org.gnome.Mutter.RemoteDesktop), with a screen cast stream of the monitor
  for absolute pointer positions.
- the program's windows, their titles, texts and buttons, from the
  accessibility bus (AT-SPI): Qt serves it when QT_LINUX_ACCESSIBILITY_ALWAYS_ON
  is set. A Wayland client does not know where its windows are, so places on
  the screen come from pictures.
- the screenshot permission from the portal's permission store.

The shell's top bar shows a clock: a picture of the desktop is only good
within its minute."""

import os
import subprocess
import sys
import tempfile
import time

import dbus
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from trigoza_e2e import (E2EFailure, Shot, box_size, check, check_running, enemy_box,  # noqa: E402
                         read_store, stop_process, sure_hit, wait_until, work_dir, write_store)

__all__ = ["E2EFailure", "check", "enemy_box", "read_store", "sure_hit", "wait_until", "work_dir",
           "Desktop", "GnomeGame", "Shot", "box_size", "picture_files"]

SHELL = "org.gnome.Shell"
MUTTER_INPUT = "org.gnome.Mutter.RemoteDesktop"
MUTTER_CAST = "org.gnome.Mutter.ScreenCast"
PERMISSIONS = "org.freedesktop.impl.portal.PermissionStore"
BUTTON_LEFT = 0x110  # evdev's BTN_LEFT
KEYSYMS = {"F2": 0xFFBF, "Escape": 0xFF1B, "Return": 0xFF0D, "Tab": 0xFF09, "Control_L": 0xFFE3}


class Desktop:
    """The screen, the pointer, the keyboard and the screenshot permission of
    the GNOME session."""

    def __init__(self):
        self.bus = dbus.SessionBus()
        self.bus.request_name("org.gnome.Screenshot", dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
        self._shooter = dbus.Interface(self.bus.get_object(SHELL, "/org/gnome/Shell/Screenshot"),
                                       "org.gnome.Shell.Screenshot")
        self._picture = os.path.join(tempfile.mkdtemp(prefix="screen-", dir=work_dir()), "screen.png")
        self._permissions = dbus.Interface(
            self.bus.get_object(PERMISSIONS, "/org/freedesktop/impl/portal/PermissionStore"), PERMISSIONS)
        self._start_input()
        self.at = None

    def _start_input(self):
        remote = dbus.Interface(self.bus.get_object(MUTTER_INPUT, "/org/gnome/Mutter/RemoteDesktop"),
                                "org.gnome.Mutter.RemoteDesktop")
        session = self.bus.get_object(MUTTER_INPUT, remote.CreateSession())
        self._input = dbus.Interface(session, "org.gnome.Mutter.RemoteDesktop.Session")
        session_id = session.Get("org.gnome.Mutter.RemoteDesktop.Session", "SessionId",
                                 dbus_interface=dbus.PROPERTIES_IFACE)
        cast = dbus.Interface(self.bus.get_object(MUTTER_CAST, "/org/gnome/Mutter/ScreenCast"),
                              "org.gnome.Mutter.ScreenCast")
        cast_session = dbus.Interface(
            self.bus.get_object(MUTTER_CAST, cast.CreateSession({"remote-desktop-session-id": session_id})),
            "org.gnome.Mutter.ScreenCast.Session")
        self._stream = cast_session.RecordMonitor("", {})  # the primary monitor
        self._input.Start()

    def close(self):
        self._input.Stop()

    # --- the screen ---

    def screenshot(self, box=None):
        """The whole screen as the shell shows it, without the pointer; or only
        the inclusive box (x0, y0, x1, y1)."""
        if box:
            done, _ = self._shooter.ScreenshotArea(box[0], box[1], box[2] - box[0] + 1, box[3] - box[1] + 1,
                                                   False, self._picture)
        else:
            done, _ = self._shooter.Screenshot(False, False, self._picture)
        check(done, "gnome-shell took no picture of the screen")
        return read_png(self._picture)

    def leave_overview(self):
        """The shell starts in its overview; Escape leaves it for the desktop."""
        self.key("Escape")
        time.sleep(0.5)

    def shell_dialog(self, shot, desktop):
        """Whether shot shows one of the shell's own modal dialogs (such as
        its question whether to allow screenshots): the dialog's dark box in
        the middle and the rest of the screen dimmed."""
        corner = (shot.width - 2, shot.height - 2)
        dimmed = sum(shot.pixel(*corner)) < sum(desktop.pixel(*corner)) * 0.8
        middle = shot.pixel(shot.width // 2, shot.height // 2)
        return dimmed and max(middle) < 80 and max(middle) - min(middle) < 8

    # --- the pointer and the keyboard ---

    def move(self, x, y):
        self._input.NotifyPointerMotionAbsolute(self._stream, float(x), float(y))
        self.at = (x, y)
        time.sleep(0.05)

    def click(self, x=None, y=None):
        if x is not None:
            self.move(x, y)
        for pressed in (True, False):
            self._input.NotifyPointerButton(BUTTON_LEFT, pressed)
            time.sleep(0.05)

    def key(self, name):
        self.key_combo(name)

    def key_combo(self, *names):
        """Presses the keys in order and lets them go in reverse: ("Control_L", "a")."""
        for name in names:
            self.press(name, True)
            time.sleep(0.05)
        for name in reversed(names):
            self.press(name, False)
            time.sleep(0.05)

    def press(self, name, down):
        self._input.NotifyKeyboardKeysym(dbus.UInt32(KEYSYMS.get(name) or ord(name)), down)

    def type_text(self, text):
        for char in text:
            self.key(char)

    # --- the screenshot permission of programs that are not sandboxed ---

    def screenshot_permission(self):
        """What the permission store holds: "yes", "no" or None."""
        try:
            entries, _ = self._permissions.Lookup("screenshot", "screenshot")
        except dbus.DBusException:
            return None
        answer = entries.get("", [])
        return str(answer[0]) if answer else None

    def set_screenshot_permission(self, answer):
        self._permissions.SetPermission("screenshot", True, "screenshot", "", [answer])


def read_png(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                          check=True, timeout=30).stdout
    width, height = (int(v) for v in size.split())
    rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True,
                         timeout=30).stdout
    return Shot(rgb, width, height)


def picture_files():
    """Pictures anywhere in the home folder, its pictures folder included."""
    found = set()
    for root, _, files in os.walk(os.environ["HOME"]):
        found.update(os.path.join(root, f) for f in files if f.lower().endswith((".png", ".jpg", ".jpeg")))
    return found


# --- the program's windows, from the accessibility bus ----------------------------

class Window:
    """One top-level window of the program as the accessibility bus shows it."""

    def __init__(self, node, title=None):
        self.node = node
        self.role = node.get_role_name()
        self.title = node.get_name() or title
        self.texts, self.buttons = [], []
        self._read(node, 0)

    def _read(self, node, depth):
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is None:
                continue
            # By the role itself: its name for a push button is "push button"
            # in AT-SPI 2.46 and "button" in 2.56.
            role = child.get_role()
            if role == Atspi.Role.LABEL and child.get_name():
                self.texts.append(child.get_name())
            elif role == Atspi.Role.PUSH_BUTTON:
                self.buttons.append(child.get_name())
            if depth < 4:
                self._read(child, depth + 1)

    def text(self):
        return "\n".join(self.texts)

    def showing(self):
        return self.node.get_state_set().contains(Atspi.StateType.SHOWING)

    def __repr__(self):
        return "%s %r %r %r" % (self.role, self.title, self.texts, self.buttons)


WINDOW_ROLES = ("frame", "dialog", "alert")


def children(node):
    return [c for c in (node.get_child_at_index(i) for i in range(node.get_child_count())) if c is not None]


def inset_boxes(window, title, depth=3):
    """The boxes open inside window (the full-screen battlefield hosts its
    boxes), named by the window's title, which is theirs while they are open."""
    found = []
    for child in children(window):
        if child.get_role_name() in ("dialog", "alert"):
            found.append(Window(child, title))
        elif depth > 1:
            found += inset_boxes(child, title, depth - 1)
    return found


def program_windows(pid):
    """The program's main window and its boxes, oldest first: the top-level
    windows, and the boxes that open inside a full-screen window."""
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() != pid:
                continue
        except GLib.Error:
            continue
        found = []
        for top in children(app):
            if top.get_role_name() in WINDOW_ROLES:
                found.append(Window(top))
            found += inset_boxes(top, top.get_name())
        return found
    return []


# --- the program ---------------------------------------------------------------

def number(value):
    """A trace value: a number, or the text of a noted event."""
    try:
        return float(value)
    except ValueError:
        return value


class GnomeGame:
    """The program as a Wayland client with its own settings store and trace.
    Use it in a with block: the program is always ended at the end of it."""

    def __init__(self, desktop, settings=None, env=None):
        self.desktop = desktop
        self.folder = work_dir()
        self.config_home = tempfile.mkdtemp(prefix="config-", dir=self.folder)
        self.data_home = tempfile.mkdtemp(prefix="data-", dir=self.folder)
        self.trace_path = os.path.join(self.folder, "trace-%s.txt" % os.path.basename(self.config_home))
        self.env = env or {}
        if settings:
            write_store(self.settings_path, settings)
        self.process = None

    @property
    def settings_path(self):
        return os.path.join(self.config_home, "Trigoza", "Trigoza.ini")

    def read_settings(self):
        return read_store(self.settings_path)

    def __enter__(self):
        env = dict(os.environ, XDG_CONFIG_HOME=self.config_home, XDG_DATA_HOME=self.data_home,
                   QT_QPA_PLATFORM="wayland", TRIGOZA_TRACE=self.trace_path, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.update(self.env)
        self.log = open(os.path.join(self.folder, "trigoza.log"), "ab")
        self.process = subprocess.Popen([os.environ["TRIGOZA_BIN"]], env=env, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        wait_until(lambda: self.window(lambda w: w.role == "frame" and w.title == "Trigoza"), 20,
                   "the main window \"Trigoza\"")
        return self

    def __exit__(self, kind=None, *exc):
        if kind is not None:
            try:  # the screen as the failure left it
                self.desktop.screenshot().save(os.path.join(self.folder, "failure.png"))
                print("the program's windows: %s" % self.windows())
            except Exception:
                pass
        stop_process(self.process)
        self.log.close()
        return False

    def windows(self):
        check_running(self.process)
        return program_windows(self.process.pid)

    def window(self, wanted):
        return next((w for w in self.windows() if wanted(w)), None)

    def boxes(self):
        """The program's message boxes and questions (all but its main window and battlefield)."""
        return [w for w in self.windows() if w.role in ("alert", "dialog")]

    def trace(self):
        """The trace's events as [(name, time in ms, value)]."""
        try:
            with open(self.trace_path) as f:
                return [(n, float(t), number(v)) for n, t, v in (line.split() for line in f)]
        except FileNotFoundError:
            return []

    def events(self, name):
        return [e for e in self.trace() if e[0] == name]

    def fight_now(self):
        """Presses F2 (in the main window, which has the keyboard) until a fight
        starts; returns when the battlefield is shown."""
        fights = len(self.events("shown"))
        self.desktop.key("F2")
        wait_until(lambda: len(self.events("shown")) > fights, 15, "the battlefield after F2")

    def answer_boxes(self, answer, timeout=10):
        """Answers each box that comes up with answer(box) (a key name) until
        none is left and only the main window remains. Returns the boxes."""
        seen = []

        def settled():
            boxes = self.boxes()
            if boxes:
                box = boxes[-1]
                seen.append(box)
                self.desktop.key(answer(box))
                wait_until(lambda: [repr(b) for b in self.boxes()] != [repr(b) for b in boxes], timeout,
                           "%r to close" % box, interval=0.1)
                return False
            return len(self.windows()) == 1
        wait_until(settled, timeout, "the battlefield and its boxes to close", interval=0.3)
        return seen
