"""Drives the real Trigoza program as a Wayland client on the headless GNOME
desktop that session.sh starts, through gnome-shell's and mutter's own D-Bus
services: pictures of the screen from org.gnome.Shell.Screenshot, the pointer
and the keyboard from a remote desktop session (org.gnome.Mutter.RemoteDesktop).

gnome-shell answers screenshot calls only from a few well-known names; the test
takes one of them, org.gnome.Screenshot, which nothing else here owns. The
pictures leave the pointer out."""

import os
import subprocess
import sys
import tempfile
import time

import dbus

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from trigoza_e2e import (E2EFailure, Shot, box_size, check, check_running, enemy_box,  # noqa: E402
                         read_store, stop_process, sure_hit, wait_until, work_dir, write_store)

__all__ = ["E2EFailure", "check", "enemy_box", "read_store", "sure_hit", "wait_until", "work_dir",
           "Desktop", "Shot", "box_size"]

SHELL = "org.gnome.Shell"
MUTTER_INPUT = "org.gnome.Mutter.RemoteDesktop"
MUTTER_CAST = "org.gnome.Mutter.ScreenCast"
BUTTON_LEFT = 0x110  # evdev's BTN_LEFT
KEYSYMS = {"F2": 0xFFBF, "Escape": 0xFF1B, "Return": 0xFF0D, "Tab": 0xFF09, "space": 0x20,
           "Left": 0xFF51, "Right": 0xFF53, "BackSpace": 0xFF08}


class Desktop:
    """The screen, the pointer and the keyboard of the GNOME session."""

    def __init__(self):
        self.bus = dbus.SessionBus()
        self.bus.request_name("org.gnome.Screenshot", dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
        self._shooter = dbus.Interface(self.bus.get_object(SHELL, "/org/gnome/Shell/Screenshot"),
                                       "org.gnome.Shell.Screenshot")
        self._picture = os.path.join(tempfile.mkdtemp(prefix="screen-", dir=work_dir()), "screen.png")
        self._start_input()
        self.at = None

    def _start_input(self):
        remote = dbus.Interface(self.bus.get_object(MUTTER_INPUT, "/org/gnome/Mutter/RemoteDesktop"),
                                "org.gnome.Mutter.RemoteDesktop")
        session = self.bus.get_object(MUTTER_INPUT, remote.CreateSession())
        self._input = dbus.Interface(session, "org.gnome.Mutter.RemoteDesktop.Session")
        session_id = session.Get("org.gnome.Mutter.RemoteDesktop.Session", "SessionId",
                                 dbus_interface=dbus.PROPERTIES_IFACE)
        # Absolute pointer positions are given on a screen cast stream of the monitor.
        cast = dbus.Interface(self.bus.get_object(MUTTER_CAST, "/org/gnome/Mutter/ScreenCast"),
                              "org.gnome.Mutter.ScreenCast")
        cast_session = dbus.Interface(
            self.bus.get_object(MUTTER_CAST, cast.CreateSession({"remote-desktop-session-id": session_id})),
            "org.gnome.Mutter.ScreenCast.Session")
        self._stream = cast_session.RecordMonitor("", {"cursor-mode": dbus.UInt32(0)})
        self._input.Start()

    # --- the screen ---

    def screenshot(self):
        """The whole screen as the shell shows it, without the pointer."""
        done, _ = self._shooter.Screenshot(False, False, self._picture)
        check(done, "gnome-shell took no screenshot")
        return read_png(self._picture)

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
        keysym = KEYSYMS[name] if name in KEYSYMS else ord(name)
        for pressed in (True, False):
            self._input.NotifyKeyboardKeysym(dbus.UInt32(keysym), pressed)
            time.sleep(0.05)

    def type_text(self, text):
        for char in text:
            self.key(char)

    def close(self):
        self._input.Stop()


def read_png(path):
    width, height = (int(v) for v in subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                                                    text=True, check=True, timeout=30).stdout.split())
    rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True,
                         timeout=30).stdout
    return Shot(rgb, width, height)
