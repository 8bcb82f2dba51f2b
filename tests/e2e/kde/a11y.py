"""The texts a program shows, read through the accessibility bus (AT-SPI):
on Wayland no other program sees a window's contents. Qt programs answer on it
with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1."""

from gi.repository import Gio, GLib

ACCESSIBLE = "org.a11y.atspi.Accessible"


def _a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


def _call(bus, name, path, interface, method, args=None, reply=None):
    return bus.call_sync(name, path, interface, method, args, GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, 5000, None).unpack()


def _children(bus, name, path):
    return _call(bus, name, path, ACCESSIBLE, "GetChildren", None, "(a(so))")[0]


def _name(bus, name, path):
    return _call(bus, name, path, "org.freedesktop.DBus.Properties", "Get",
                 GLib.Variant("(ss)", (ACCESSIBLE, "Name")), "(v)")[0]


def shown_texts(pid, limit=2000):
    """The names of every accessible object of the program with this pid."""
    bus = _a11y_bus()
    texts = []
    for name, path in _children(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"):
        try:
            owner = _call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), "(u)")[0]
        except GLib.Error:
            continue
        if owner != pid:
            continue
        todo = [path]
        while todo and len(texts) < limit:
            current = todo.pop()
            try:
                texts.append(_name(bus, name, current))
                todo.extend(p for _, p in _children(bus, name, current))
            except GLib.Error:
                pass
    bus.close_sync(None)
    return [t for t in texts if t]
