"""The tray side of Plasma's system tray over D-Bus: the watcher with which
programs register their tray icons (StatusNotifierItem), this script as the
tray that shows them, and an item's properties and menu (com.canonical.dbusmenu).

The headless session runs no plasmashell, whose system tray is the tray, and
nothing offers org.kde.StatusNotifierWatcher by itself: Plasma's own watcher
is a module of KDE's daemon (kded6, kded5 on Plasma 5), which D-Bus starts
when the module is loaded. A program shows its icon there only while a tray
is registered with the watcher, so the script registers itself as one, as
the system tray does.
"""

import os

from gi.repository import Gio, GLib

from trigoza_e2e import E2EFailure, wait_until

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
DBUS = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
KDEDS = ("org.kde.kded6", "org.kde.kded5")  # Plasma 6's, Plasma 5's
MENU = "com.canonical.dbusmenu"


class NoWatcher(Exception):
    """The session cannot offer the watcher: the reason."""


def call(bus, name, path, interface, method, args=None):
    """A method call on the bus; returns its reply's values."""
    return bus.call_sync(name, path, interface, method, args, None, Gio.DBusCallFlags.NONE, 10000, None).unpack()


def prop(bus, name, path, interface, which):
    return call(bus, name, path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", (interface, which)))[0]


def has_owner(bus, name):
    return call(bus, *DBUS, "NameHasOwner", GLib.Variant("(s)", (name,)))[0]


class Tray:
    """This script as the system tray, registered with Plasma's watcher."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        if not has_owner(self.bus, WATCHER):
            self._load_watcher()
        wait_until(lambda: has_owner(self.bus, WATCHER), 10, "Plasma's %s" % WATCHER)
        host = "org.kde.StatusNotifierHost-%d" % os.getpid()
        call(self.bus, *DBUS, "RequestName", GLib.Variant("(su)", (host, 4)))  # 4: do not queue
        call(self.bus, WATCHER, WATCHER_PATH, WATCHER, "RegisterStatusNotifierHost", GLib.Variant("(s)", (host,)))
        wait_until(lambda: prop(self.bus, WATCHER, WATCHER_PATH, WATCHER, "IsStatusNotifierHostRegistered"), 5,
                   "the watcher to take this script as the tray")

    def _load_watcher(self):
        failures = []
        for kded in KDEDS:
            try:
                if call(self.bus, kded, "/kded", kded, "loadModule",
                        GLib.Variant("(s)", ("statusnotifierwatcher",)))[0]:
                    return
                failures.append("%s did not load it" % kded)
            except GLib.Error as error:
                failures.append(error.message)
        raise NoWatcher("no %s, and KDE's daemon could not load it: %s" % (WATCHER, "; ".join(failures)))

    def items(self):
        """The registered items as (bus name, object path)."""
        found = []
        for item in prop(self.bus, WATCHER, WATCHER_PATH, WATCHER, "RegisteredStatusNotifierItems"):
            name, slash, path = item.partition("/")
            found.append((name, slash + path if slash else "/StatusNotifierItem"))
        return found

    def item_of(self, pid):
        """The item whose bus name the process pid owns, or None."""
        for name, path in self.items():
            try:
                owner = call(self.bus, *DBUS, "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)))[0]
            except GLib.Error:  # gone since the list was read
                continue
            if owner == pid:
                return Item(self.bus, name, path)
        return None


class Item:
    """One program's tray icon."""

    def __init__(self, bus, name, path):
        self.bus, self.name, self.path = bus, name, path

    def prop(self, which):
        return prop(self.bus, self.name, self.path, ITEM, which)

    def tooltip(self):
        """The tooltip's title and text, joined."""
        _, _, title, text = self.prop("ToolTip")
        return " ".join(t for t in (title, text) if t)

    def menu(self):
        """The menu's entries as {label without its mnemonic: (id, properties)},
        as the tray reads them before it shows the menu."""
        path = self.prop("Menu")
        call(self.bus, self.name, path, MENU, "AboutToShow", GLib.Variant("(i)", (0,)))
        _, layout = call(self.bus, self.name, path, MENU, "GetLayout", GLib.Variant("(iias)", (0, -1, [])))
        entries = {}

        def walk(node):
            number, properties, children = node
            if "label" in properties:
                entries[properties["label"].replace("_", "")] = (number, properties)
            for child in children:
                walk(child)
        walk(layout)
        return entries

    def click(self, label):
        """Chooses the menu's entry label, as a click on it in the tray."""
        entries = self.menu()
        if label not in entries:
            raise E2EFailure("no entry %r in the tray's menu: %s" % (label, sorted(entries)))
        call(self.bus, self.name, self.prop("Menu"), MENU, "Event",
             GLib.Variant("(isvu)", (entries[label][0], "clicked", GLib.Variant("i", 0), 0)))
