"""Drives the real Trigoza program as a Wayland client on the headless desktop
that session.sh starts: windows through sway's IPC (swaymsg), screenshots with
grim, the pointer and the keyboard through wayvnc's virtual devices with a small
RFB client (pointer and key events only). Only the Python standard library.

The compositor draws the pointer into its pictures (the pixman renderer has no
hardware cursor), so comparisons leave out a square around the pointer."""

import json
import os
import re
import socket
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from trigoza_e2e import (E2EFailure, Shot, box_size, check, check_running, enemy_box,  # noqa: E402
                         read_store, stop_process, sure_hit, wait_until, work_dir, write_store)

__all__ = ["E2EFailure", "check", "enemy_box", "read_store", "sure_hit", "wait_until", "work_dir",
           "POINTER_REACH", "Pointer", "Shot", "Sway", "WaylandGame", "box_size", "screenshot",
           "without_pointer"]

POINTER_REACH = 24  # pixels around the pointer that its picture may cover


# --- the screen ----------------------------------------------------------------

def screenshot(box=None):
    """The output as the compositor shows it, pointer included; or only the
    inclusive box (x0, y0, x1, y1), which takes a fraction of the time."""
    region = ["-g", "%d,%d %dx%d" % (box[0], box[1], box[2] - box[0] + 1, box[3] - box[1] + 1)] if box else []
    ppm = subprocess.run(["grim", *region, "-t", "ppm", "-"], capture_output=True, check=True, timeout=30).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
    check(header, "grim gave no 8-bit PPM picture")
    width, height = int(header.group(1)), int(header.group(2))
    return Shot(ppm[header.end():header.end() + width * height * 3], width, height)


def without_pointer(shot, reference, at):
    """shot with the square around the pointer at `at` taken from reference."""
    x0, y0 = max(at[0] - POINTER_REACH, 0), max(at[1] - POINTER_REACH, 0)
    x1, y1 = min(at[0] + POINTER_REACH, shot.width), min(at[1] + POINTER_REACH, shot.height)
    rgb = bytearray(shot.rgb)
    for y in range(y0, y1):
        i, j = (y * shot.width + x0) * 3, (y * shot.width + x1) * 3
        rgb[i:j] = reference.rgb[i:j]
    return Shot(bytes(rgb), shot.width, shot.height)


# --- windows -------------------------------------------------------------------

class Sway:
    """The compositor's view of the windows, through its IPC socket."""

    def tree(self):
        out = subprocess.run(["swaymsg", "-r", "-t", "get_tree"], capture_output=True, text=True,
                             check=True, timeout=10).stdout
        return json.loads(out)

    def windows(self, pid):
        """The program's windows: [{"id", "name", "rect", "fullscreen_mode", "shell", ...}]."""
        found = []

        def walk(node):
            if node.get("pid") == pid:
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(self.tree())
        return found

    def output_rect(self):
        out = subprocess.run(["swaymsg", "-r", "-t", "get_outputs"], capture_output=True, text=True,
                             check=True, timeout=10).stdout
        rect = json.loads(out)[0]["rect"]
        return rect["x"], rect["y"], rect["width"], rect["height"]

    def focus(self, con_id):
        subprocess.run(["swaymsg", "[con_id=%d] focus" % con_id], capture_output=True, check=True, timeout=10)


# --- the pointer and the keyboard ----------------------------------------------

KEYSYMS = {"F2": 0xFFBF, "Escape": 0xFF1B, "Return": 0xFF0D}


class Pointer:
    """The virtual pointer and keyboard of wayvnc, through its UNIX socket."""

    def __init__(self, path=None):
        self.conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.conn.connect(path or os.environ["VNC_SOCKET"])
        self._handshake()
        self.at = (0, 0)

    def _receive(self, size):
        data = b""
        while len(data) < size:
            chunk = self.conn.recv(size - len(data))
            check(chunk, "the VNC server closed the connection")
            data += chunk
        return data

    def _handshake(self):
        self._receive(12)  # the server's protocol version
        self.conn.sendall(b"RFB 003.008\n")
        types = self._receive(self._receive(1)[0])
        check(1 in types, "the VNC server wants a password")  # 1: no security
        self.conn.sendall(b"\x01")
        check(struct.unpack(">I", self._receive(4))[0] == 0, "the VNC server refused the connection")
        self.conn.sendall(b"\x01")  # shared
        init = self._receive(24)
        self._receive(struct.unpack(">I", init[20:24])[0])  # the desktop's name

    def _pointer(self, buttons, x, y):
        self.conn.sendall(struct.pack(">BBHH", 5, buttons, x, y))
        self.at = (x, y)

    def move(self, x, y):
        self._pointer(0, x, y)
        time.sleep(0.05)

    def click(self, x=None, y=None):
        """A left click where the pointer is, or at x, y."""
        x, y = (x, y) if x is not None else self.at
        self._pointer(1, x, y)
        time.sleep(0.05)
        self._pointer(0, x, y)
        time.sleep(0.05)

    def key(self, name):
        self.key_down(name)
        time.sleep(0.05)
        self.key_up(name)
        time.sleep(0.05)

    def key_down(self, name):
        self.conn.sendall(struct.pack(">BBHI", 4, 1, 0, KEYSYMS[name]))

    def key_up(self, name):
        self.conn.sendall(struct.pack(">BBHI", 4, 0, 0, KEYSYMS[name]))

    def close(self):
        self.conn.close()


# --- the program ---------------------------------------------------------------

def _number(value):
    """A trace value: a number, or the text of a noted event."""
    try:
        return float(value)
    except ValueError:
        return value


class WaylandGame:
    """The program as a Wayland client with its own settings store and trace.
    Use it in a with block: the program is always ended at the end of it."""

    def __init__(self, settings=None, env=None):
        self.folder = work_dir()
        self.binary = os.environ["TRIGOZA_BIN"]
        self.config_home = tempfile.mkdtemp(prefix="config-", dir=self.folder)
        self.data_home = tempfile.mkdtemp(prefix="data-", dir=self.folder)
        self.trace_path = os.path.join(self.folder, "trace-%s.txt" % os.path.basename(self.config_home))
        self.env = env or {}
        self.sway = Sway()
        if settings:
            write_store(self.settings_path, settings)
        self.process = None
        self.main_window = None

    @property
    def settings_path(self):
        return os.path.join(self.config_home, "Trigoza", "Trigoza.ini")

    def read_settings(self):
        return read_store(self.settings_path)

    def __enter__(self):
        env = dict(os.environ, XDG_CONFIG_HOME=self.config_home, XDG_DATA_HOME=self.data_home,
                   QT_QPA_PLATFORM="wayland", TRIGOZA_TRACE=self.trace_path)
        env.pop("DISPLAY", None)
        env.update(self.env)
        self.log = open(os.path.join(self.folder, "trigoza.log"), "ab")
        self.process = subprocess.Popen([self.binary], env=env, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.main_window = wait_until(lambda: self._window(lambda w: w["name"] == "Trigoza"), 20,
                                      "the main window \"Trigoza\"")
        return self

    def __exit__(self, kind=None, *exc):
        if kind is not None:
            try:  # the screen as the failure left it
                screenshot().save(os.path.join(self.folder, "failure.png"))
            except Exception:
                pass
        stop_process(self.process)
        self.log.close()
        return False

    def check_running(self):
        check_running(self.process)

    def windows(self):
        self.check_running()
        return self.sway.windows(self.process.pid)

    def _window(self, wanted):
        return next((w for w in self.windows() if wanted(w)), None)

    def trace(self):
        """The trace's events as [(name, time in ms, value)]."""
        try:
            with open(self.trace_path) as f:
                return [(n, float(t), _number(v)) for n, t, v in (line.split() for line in f)]
        except FileNotFoundError:
            return []

    def events(self, name):
        return [e for e in self.trace() if e[0] == name]

    def fight_now(self, pointer):
        """Focuses the main window and presses F2 until the battlefield covers
        the output in the full-screen state. Returns its window."""
        output = self.sway.output_rect()
        fights = len(self.events("shown"))
        for attempt in range(3):
            self.sway.focus(self.main_window["id"])
            time.sleep(0.2)
            pointer.key("F2")
            try:
                wait_until(lambda: len(self.events("shown")) > fights, 10, "the battlefield after F2")
                break
            except E2EFailure:
                if attempt == 2:
                    raise
        return wait_until(lambda: self._window(lambda w: w["fullscreen_mode"] == 1 and self._covers(w, output)),
                          5, "the battlefield to cover the output in the full-screen state")

    @staticmethod
    def _covers(window, output):
        r = window["rect"]
        return (r["x"], r["y"], r["width"], r["height"]) == output

    def _focused(self, con_id):
        return any(w["id"] == con_id and w.get("focused") for w in self.windows())

    def leave_fight(self, pointer, timeout=10):
        """Presses Escape on the battlefield and Return on each box that comes
        up, until only the main window is left. The boxes over the battlefield
        open inside it (the trace names each); a box after it is a window of
        its own, which must have the keyboard by itself. Returns the titles in
        order."""
        known = {w["id"] for w in self.windows()}
        seen = [len(self.events("box"))]
        titles = []
        pointer.key("Escape")

        def settled():
            boxes = self.events("box")
            if len(boxes) > seen[0]:
                titles.append(boxes[seen[0]][2].replace("_", " "))
                seen[0] += 1
                time.sleep(0.3)
                pointer.key("Return")
                return False
            current = self.windows()
            for window in current:
                if window["id"] not in known:
                    known.add(window["id"])
                    titles.append(window["name"])
                    wait_until(lambda: self._focused(window["id"]), 3,
                               "the window %r to have the keyboard" % window["name"], interval=0.1)
                    time.sleep(0.2)
                    pointer.key("Return")
                    return False
            return len(current) == 1 and current[0]["id"] == self.main_window["id"]
        wait_until(settled, timeout, "the battlefield and its messages to close", interval=0.3)
        return titles
