"""The screen as KWin shows it, through its org.kde.KWin.ScreenShot2 (the
raw pixels come through a pipe), pointer left out. KWin grants it to programs
whose executable a desktop file names with
X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2: the session gives
one to the Python interpreter that runs the tests."""

import os
import sys
import threading

import dbus

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from trigoza_e2e import Shot, check  # noqa: E402

FORMAT_RGB32, FORMAT_ARGB32, FORMAT_ARGB32_PREMULTIPLIED = 4, 5, 6


def kwin_screenshot(include_cursor=False):
    """The whole workspace as a Shot (RGB)."""
    bus = dbus.SessionBus()
    shooter = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                             "org.kde.KWin.ScreenShot2")
    read_end, write_end = os.pipe()
    chunks = []

    def read():
        with os.fdopen(read_end, "rb") as pipe:
            while True:
                chunk = pipe.read(1 << 20)
                if not chunk:
                    return
                chunks.append(chunk)
    reader = threading.Thread(target=read)
    reader.start()
    try:
        results = shooter.CaptureWorkspace({"include-cursor": include_cursor, "native-resolution": True},
                                           dbus.types.UnixFd(write_end), timeout=10)
    finally:
        os.close(write_end)
        reader.join(10)
    width, height, stride = int(results["width"]), int(results["height"]), int(results["stride"])
    fmt = int(results["format"])
    check(fmt in (FORMAT_RGB32, FORMAT_ARGB32, FORMAT_ARGB32_PREMULTIPLIED),
          "KWin's picture has the format %d, not 32-bit (A)RGB" % fmt)
    data = b"".join(chunks)
    check(len(data) >= stride * height, "KWin sent %d bytes for %dx%d" % (len(data), width, height))
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        # Little-endian 0xAARRGGBB: the bytes are B, G, R, A.
        rgb[y * width * 3:(y + 1) * width * 3] = bytes(b for i in range(0, len(row), 4)
                                                        for b in (row[i + 2], row[i + 1], row[i]))
    return Shot(bytes(rgb), width, height)
