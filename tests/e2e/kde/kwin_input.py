"""The pointer and the keyboard on KWin through its fake-input Wayland protocol
(org_kde_kwin_fake_input), spoken directly on the compositor's socket: a
Wayland client of a few requests needs no library. KWin lets any client use
it when it runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1, as the test desktop
does."""

import os
import socket
import struct
import time

BTN_LEFT = 0x110
KEYCODES = {"F2": 60, "Escape": 1, "Return": 28}  # Linux input event codes

# Requests of org_kde_kwin_fake_input
AUTHENTICATE, BUTTON, POINTER_MOTION_ABSOLUTE, KEYBOARD_KEY = 0, 2, 9, 10


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def _fixed(value):
    return struct.pack("=i", int(value * 256))


class FakeInput:
    def __init__(self, display=None):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], display or os.environ["WAYLAND_DISPLAY"])
        self.conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.conn.connect(path)
        self.buffer = b""
        self.at = (0, 0)
        self._send(1, 1, struct.pack("=I", 2))  # wl_display.get_registry -> 2
        found = self._globals()
        if "org_kde_kwin_fake_input" not in found:
            raise RuntimeError("KWin offers no fake input to this client")
        name, version = found["org_kde_kwin_fake_input"]
        self.version = min(version, 4)
        # wl_registry.bind(name, interface, version, new_id 4)
        self._send(2, 0, struct.pack("=I", name) + _string("org_kde_kwin_fake_input") +
                   struct.pack("=II", self.version, 4))
        self._send(4, AUTHENTICATE, _string("trigoza-e2e") + _string("end-to-end tests"))
        self._roundtrip()

    def _send(self, obj, opcode, args=b""):
        self.conn.sendall(struct.pack("=II", obj, ((8 + len(args)) << 16) | opcode) + args)

    def _events(self):
        """Reads what the socket holds now, as (object, opcode, arguments)."""
        self.buffer += self.conn.recv(65536)
        while len(self.buffer) >= 8:
            obj, word = struct.unpack_from("=II", self.buffer)
            size = word >> 16
            if len(self.buffer) < size:
                break
            yield obj, word & 0xFFFF, self.buffer[8:size]
            self.buffer = self.buffer[size:]

    def _roundtrip(self, collect=None):
        self._send(1, 0, struct.pack("=I", 3))  # wl_display.sync -> callback 3
        while True:
            for obj, opcode, args in self._events():
                if obj == 3 and opcode == 0:
                    return
                if obj == 1 and opcode == 0:
                    raise RuntimeError("Wayland error: %r" % args)
                if collect:
                    collect(obj, opcode, args)

    def _globals(self):
        found = {}

        def collect(obj, opcode, args):
            if obj == 2 and opcode == 0:  # wl_registry.global(name, interface, version)
                name, length = struct.unpack_from("=II", args)
                interface = args[8:8 + length - 1].decode()
                version = struct.unpack_from("=I", args, 8 + length + (-length % 4))[0]
                found[interface] = (name, version)
        self._roundtrip(collect)
        return found

    def move(self, x, y):
        self._send(4, POINTER_MOTION_ABSOLUTE, _fixed(x) + _fixed(y))
        self.at = (x, y)
        time.sleep(0.05)

    def click(self, x=None, y=None):
        if x is not None:
            self.move(x, y)
        for state in (1, 0):
            self._send(4, BUTTON, struct.pack("=II", BTN_LEFT, state))
            time.sleep(0.05)

    def key(self, name):
        self.key_down(name)
        time.sleep(0.05)
        self.key_up(name)
        time.sleep(0.05)

    def key_down(self, name):
        self._send(4, KEYBOARD_KEY, struct.pack("=II", KEYCODES[name], 1))

    def key_up(self, name):
        self._send(4, KEYBOARD_KEY, struct.pack("=II", KEYCODES[name], 0))

    def close(self):
        self.conn.close()
