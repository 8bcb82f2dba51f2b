"""The tray icon in a real X11 system tray (trayer, on openbox): the icon is
embedded in the tray, a click on it hides and shows the main window, its menu
holds Timed Fight for an hour and Exit ends the game; with the option off no
icon comes into the tray."""

import ctypes
import os
import re
import shutil
import subprocess
import sys
import time

from trigoza_e2e import (Game, _open_x_display, check, click, is_visible, key, mouse_move, run, run_case,
                         wait_until, window_geometry, work_dir, xdotool)

SKIPPED = 77
SETTINGS = {"First Run": "False", "Sound Effects": "False", "Timed Fight": "True"}
# The XEmbed tray: no session bus, where a desktop's watcher would take a
# StatusNotifierItem instead.
NO_BUS = {"DBUS_SESSION_BUS_ADDRESS": "disabled:"}
SNOOZED = "Timed_Fight:_held_for_an_hour"
DOUBLE_CLICK_S = 0.5  # past Qt's double-click interval, 400 ms


def tray_owned():
    """Whether a system tray holds the screen's tray selection, as the game's
    check for a tray asks."""
    x11, display = _open_x_display()
    try:
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XGetSelectionOwner.restype = ctypes.c_ulong
        x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        return x11.XGetSelectionOwner(display, x11.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", 0)) != 0
    finally:
        x11.XCloseDisplay(display)


class Tray:
    """trayer at the top right of the screen, for as long as the with block."""

    def __enter__(self):
        self.log = open(os.path.join(work_dir(), "trayer.log"), "ab")
        self.process = subprocess.Popen(
            ["trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32",
             "--SetDockType", "true", "--transparent", "false"],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        wait_until(tray_owned, 10, "trayer to take the system tray's selection")
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(5)
        self.log.close()
        return False

    def windows(self):
        out = xdotool("search", "--all", "--pid", str(self.process.pid), check_status=False)
        return {int(w) for w in out.split()}

    def icon_of(self, game):
        """The window of the game embedded in the tray, or None."""
        own = self.windows()
        for wid in xdotool("search", "--all", "--pid", str(game.process.pid), check_status=False).split():
            if own & ancestors(int(wid)):
                return int(wid)
        return None


def ancestors(wid):
    """The windows above wid, up to the root."""
    found = set()
    while True:
        out = run("xwininfo", "-tree", "-id", str(wid), check_status=False)
        match = re.search(r"Parent window id: (0x[0-9a-f]+)", out)
        if not match or "(the root window)" in out.split("Parent window id:", 1)[1].split("\n", 1)[0]:
            return found
        wid = int(match.group(1), 16)
        found.add(wid)


def hold_notes(trace):
    if not os.path.exists(trace):
        return []
    with open(trace) as lines:
        return [e[2] for e in (line.split() for line in lines) if len(e) > 2 and e[0] == "hold"]


class Icon:
    """The game's icon in the tray, clicked as a player would: two clicks
    within Qt's double-click interval would make a double click."""

    def __init__(self, wid):
        self.wid = wid
        self.last_click = None

    def click(self, button):
        if self.last_click is not None:
            time.sleep(max(0.0, self.last_click + DOUBLE_CLICK_S - time.monotonic()))
        x, y, w, h = window_geometry(self.wid)
        mouse_move(x + w // 2, y + h // 2)
        click(button)
        self.last_click = time.monotonic()

    def open_menu(self, game):
        """A right click; returns the menu's window."""
        before = set(game.windows())
        self.click(3)
        return wait_until(lambda: next((m for m in game.windows() if m not in before), None), 5,
                          "the tray icon's menu after a right click")


def icon_in_the_tray():
    trace = os.path.join(work_dir(), "trace.txt")
    with Tray() as tray, Game(settings={"Settings": SETTINGS}, env=dict(NO_BUS, TRIGOZA_TRACE=trace)) as game:
        started = time.monotonic()
        icon = Icon(wait_until(lambda: tray.icon_of(game), 10, "the game's icon in the tray"))
        print("icon embedded %.1f s after the main window" % (time.monotonic() - started))

        icon.click(1)
        wait_until(lambda: not is_visible(game.main_window), 5, "a click on the icon to hide the main window")
        icon.click(1)
        wait_until(lambda: is_visible(game.main_window), 5, "a second click to show the main window again")

        check(SNOOZED not in hold_notes(trace), "Timed Fight is held for an hour before the menu was used")
        menu = icon.open_menu(game)
        key("h")  # &Hold Timed Fight for 1 hour
        wait_until(lambda: SNOOZED in hold_notes(trace), 5, "the menu's hour's hold in the trace")
        wait_until(lambda: not is_visible(menu), 5, "the menu to close")

        icon.open_menu(game)
        key("x")  # E&xit
        status = game.wait_exit()
        check(status == 0, "Exit in the tray's menu ended the game with status %d" % status)


def option_off():
    settings = dict(SETTINGS, **{"Tray Icon": "False"})
    with Tray() as tray, Game(settings={"Settings": settings}, env=NO_BUS) as game:
        # With the option on, the icon comes within a second of the main window.
        time.sleep(1.5)
        check(tray.icon_of(game) is None, "an icon came into the tray with the option off")


def main():
    if not shutil.which("trayer"):
        print("SKIP: no trayer")
        sys.exit(SKIPPED)
    icon_in_the_tray()
    option_off()


if __name__ == "__main__":
    run_case(main)
