"""What the end-to-end tests ask of KWin over D-Bus: the screen through its
org.kde.KWin.ScreenShot2 (raw pixels through a pipe, pointer left out), and
its windows through a KWin script whose output KWin writes into its log.
KWin grants the screenshots to programs whose executable a desktop file names
with X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2: the session
gives one to the copy of the Python interpreter that runs the tests."""

import json
import os
import sys
import threading

from gi.repository import Gio, GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from trigoza_e2e import Shot, check, wait_until  # noqa: E402

FORMATS_32BIT = (4, 5, 6)  # QImage's RGB32, ARGB32, ARGB32_Premultiplied


def _bus():
    return Gio.bus_get_sync(Gio.BusType.SESSION, None)


def _call(path, interface, method, args=None, reply=None, fds=None, timeout_ms=10000):
    bus = _bus()
    if fds is None:
        return bus.call_sync("org.kde.KWin", path, interface, method, args,
                             GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, timeout_ms, None)
    return bus.call_with_unix_fd_list_sync("org.kde.KWin", path, interface, method, args,
                                           GLib.VariantType(reply), Gio.DBusCallFlags.NONE, timeout_ms, fds,
                                           None)[0]


def kwin_screenshot(box=None):
    """The whole workspace as a Shot (RGB), without the pointer; or only the
    inclusive box (x0, y0, x1, y1), which takes a fraction of the time."""
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new()
    fds.append(write_end)
    os.close(write_end)
    chunks = []

    def read():
        with os.fdopen(read_end, "rb") as pipe:
            for chunk in iter(lambda: pipe.read(1 << 20), b""):
                chunks.append(chunk)
    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        options = {"include-cursor": GLib.Variant("b", False), "native-resolution": GLib.Variant("b", True)}
        if box:
            area = (box[0], box[1], box[2] - box[0] + 1, box[3] - box[1] + 1)
            results = _call("/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
                            GLib.Variant("(iiuua{sv}h)", (*area, options, 0)), "(a{sv})", fds).unpack()[0]
        else:
            results = _call("/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
                            GLib.Variant("(a{sv}h)", (options, 0)), "(a{sv})", fds).unpack()[0]
    finally:
        for fd in fds.steal_fds():  # the list's copy of the write end: the pipe ends with KWin's
            os.close(fd)
        reader.join(10)
    width, height, stride = int(results["width"]), int(results["height"]), int(results["stride"])
    check(int(results["format"]) in FORMATS_32BIT, "KWin's picture has the format %s" % results["format"])
    data = b"".join(chunks)
    check(len(data) >= stride * height, "KWin sent %d bytes for %dx%d" % (len(data), width, height))
    if stride != width * 4:
        data = b"".join(data[y * stride:y * stride + width * 4] for y in range(height))
    rgb = bytearray(width * height * 3)
    # Little-endian 0xAARRGGBB: the bytes are B, G, R, A.
    rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
    return Shot(bytes(rgb), width, height)


COMPAT = """
function windows() { return workspace.windowList ? workspace.windowList() : workspace.clientList(); }
function active() { return "activeWindow" in workspace ? workspace.activeWindow : workspace.activeClient; }
function activate(c) {
    if ("activeWindow" in workspace) workspace.activeWindow = c; else workspace.activeClient = c;
}"""


class KWinScripts:
    """Questions to KWin as scripts, whose print() lines KWin logs."""

    def __init__(self, log_path, folder):
        self.log_path = log_path
        self.folder = folder
        self.count = 0

    def run(self, body):
        """Runs the JavaScript body; returns what it printed with out(...).
        The body names the windows windows() and the active one active():
        KWin 6 renamed clientList() and activeClient."""
        self.count += 1
        token = "trigoza-e2e-%d-%d" % (os.getpid(), self.count)
        path = os.path.join(self.folder, token + ".js")
        with open(path, "w") as f:
            f.write("function out(v) { print('%s ' + JSON.stringify(v)); }\n%s\n%s\nprint('%s end');\n"
                    % (token, COMPAT, body, token))
        start = os.path.getsize(self.log_path)
        _call("/Scripting", "org.kde.kwin.Scripting", "loadScript", GLib.Variant("(ss)", (path, token)), "(i)")
        _call("/Scripting", "org.kde.kwin.Scripting", "start")

        def printed():
            with open(self.log_path, "rb") as log:
                log.seek(start)
                lines = [line.decode(errors="replace").split(token + " ", 1)[1].strip()
                         for line in log if token.encode() in line]
            return lines if "end" in lines else None
        lines = wait_until(printed, 10, "KWin to run a script")
        _call("/Scripting", "org.kde.kwin.Scripting", "unloadScript", GLib.Variant("(s)", (token,)), "(b)")
        os.remove(path)
        return [json.loads(line) for line in lines if line != "end"]

    def windows(self, pid):
        """The program's windows: [{"id", "caption", "fullscreen", "active", "rect"}]."""
        return self.run("""
            windows().forEach(function (c) {
                if (c.pid == %d)
                    out({id: c.internalId.toString(), caption: c.caption, fullscreen: c.fullScreen,
                         active: c === active(), rect: [c.x, c.y, c.width, c.height]});
            });""" % pid)

    def activate(self, window_id):
        self.run("""
            windows().forEach(function (c) {
                if (c.internalId.toString() == %s)
                    activate(c);
            });""" % json.dumps(window_id))


def caption(window):
    """The window's title, without the " <2>" KWin adds to a repeated one."""
    title = window["caption"]
    head, _, tail = title.rpartition(" <")
    return head if head and tail.endswith(">") and tail[:-1].isdigit() else title

