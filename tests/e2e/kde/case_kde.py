"""The game on a KDE Plasma desktop on Wayland, run by session.sh:

    case_kde.py duel         the installed game, which KWin grants its screenshot
                             interface: a won duel over a frozen desktop that is
                             the desktop without the pointer, the desktop back
    case_kde.py no_pictures  the game from the build, which KWin refuses, in a
                             home without a Pictures folder: the KDE portal
                             refuses too, the fight has a plain background and a
                             message after it names the missing folder (read
                             through the accessibility bus)
    case_kde.py holds        Timed Fight held while Plasma's notifications are
                             inhibited (Do Not Disturb) and free once the
                             inhibition ends; held while the player is away,
                             free at the pointer's move
    case_kde.py tray         the tray icon as a StatusNotifierItem registered
                             with Plasma's watcher, its menu over D-Bus: the
                             hour's hold of Timed Fight, then Exit

A real Plasma 6 session composites with OpenGL on the GPU and offers
org.kde.KWin.ScreenShot2, which both the game and the KDE portal's back end
use. Plasma 6's headless KWin without a DRM render node composites with
QPainter and offers no screenshots (nor screencasts) at all: the game is
refused by KWin and by the portal alike, and the test cannot see the screen.
There (KWIN_SCREENSHOT2 says why) the duel is skipped, and no_pictures checks
everything but the pictures.

The headless session runs no plasmashell (which loads nothing without Plasma's
desktop shell package, org.kde.plasma.desktop), so nothing offers
org.freedesktop.Notifications by itself. The holds case runs Plasma's own
notifications applet alone in a window (plasmawindowed): its notification
server is the one plasmashell serves from the system tray. Without
plasmawindowed, Do Not Disturb is left out and only the player's absence is
checked.
"""

import contextlib
import os
import shutil
import subprocess
import sys
import time

from gi.repository import Gio, GLib

from a11y import shown_texts
from kde_e2e import FakeInput, KdeGame, kwin_screenshot
from status_notifier import NoWatcher, Tray
from trigoza_e2e import Shot, box_size, check, enemy_box, run_named_case, sure_hit, wait_until, work_dir

# Attack frames 2 s apart: time enough to aim and shoot before the enemy fires.
SLOW = {"First Run": "False", "Animation Speed": "2000,50"}
PARK = (780, 580)  # where the pointer rests, away from every window of the game
FRAME = (40, 70)


def enemy_on(background):
    """A screen judge for wait_until: the screen when it differs from
    background(screen) within one enemy frame."""
    def judge():
        shot = kwin_screenshot()
        _, box = shot.diff(background(shot))
        return shot if box and box_size(box) <= FRAME else None
    return judge


def plain(shot):
    """A screen all of the colour of shot's top-left pixel."""
    return Shot(bytes(shot.pixel(0, 0)) * (shot.width * shot.height), shot.width, shot.height)


def captures(game):
    return [round(e[2]) for e in game.events("captured")]


def kwin_takes_pictures():
    return os.environ.get("KWIN_SCREENSHOT2") == "1"


def duel():
    if not kwin_takes_pictures():
        print("SKIP: %s: no picture of the desktop to play over or to find the enemy in"
              % os.environ.get("KWIN_SCREENSHOT2"))
        sys.exit(77)
    installed = os.environ["TRIGOZA_INSTALLED"]
    with KdeGame(binary=installed, settings={"Settings": SLOW}) as game, \
            contextlib.closing(FakeInput()) as keys:
        keys.move(*PARK)
        game.focus(game.main_window)
        time.sleep(0.5)
        desktop = kwin_screenshot()
        desktop.save(os.path.join(work_dir(), "desktop.png"))

        game.fight_now(keys)
        # A pointer in the frozen desktop would differ from this picture at PARK.
        standoff = wait_until(enemy_on(lambda _: desktop), 10, "the enemy alone on the frozen desktop")
        standoff.save(os.path.join(work_dir(), "fight.png"))
        print("capture through KWin: %s ms" % captures(game))
        box = enemy_box(desktop, standoff)
        keys.move(*sure_hit(box))
        keys.click()
        wait_until(lambda: game.events("hit"), 5, "the shot on the hit box to hit")
        wait_until(lambda: len(game.events("die")) == 6, 5, "the six death frames")

        titles = game.leave_fight(keys)
        check(titles == ["Congratulations", "Best Times"],
              "a first win showed %s, not the prompt and then the Best Times window" % titles)
        score = float(game.read_settings()["Scores"]["Score1"])
        check(0 < score < 5000, "the winning time %s is no reaction time" % score)

        keys.move(*PARK)
        wait_until(lambda: kwin_screenshot().diff(desktop)[1] is None, 5, "the desktop as it was before the fight")
        shots = [f for _, _, files in os.walk(os.environ["HOME"]) for f in files
                 if f.lower().endswith((".png", ".jpg", ".jpeg"))]
        check(not shots, "a picture was left in the home folder: %s" % shots)


def no_pictures():
    pictures = os.path.join(os.environ["HOME"], "Pictures")
    with KdeGame(settings={"Settings": {"First Run": "False"}},
                 env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as game, \
            contextlib.closing(FakeInput()) as keys:
        keys.move(*PARK)
        game.focus(game.main_window)
        time.sleep(0.5)
        check(not os.path.exists(pictures), "the home has a Pictures folder")
        desktop = kwin_screenshot() if kwin_takes_pictures() else None
        game.fight_now(keys)
        if desktop:
            field = wait_until(enemy_on(plain), 15, "the enemy alone on a plain battlefield")
            check(field.pixel(0, 0) != desktop.pixel(0, 0), "the plain battlefield has the desktop's colour")
        else:
            print("the battlefield not looked at: %s" % os.environ.get("KWIN_SCREENSHOT2"))
        print("refused capture (KWin, then the KDE portal): %s ms" % captures(game))
        texts = []

        def read(title):  # each box's texts, before Enter closes it
            texts.append(" ".join(shown_texts(game.process.pid)))
        titles = game.leave_fight(keys, on_window=read)
        print("the boxes said: %s" % texts)
        check(any("Pictures" in t and pictures in t for t in texts),
              "no box after the fight names the missing folder %s: %s" % (pictures, texts))
        check(titles == ["Trigoza", "Trigoza"],
              "leaving the first fight showed %s, not the cowardice box and why the desktop was not "
              "captured" % titles)


TIMED = {"First Run": "False", "Sound Effects": "False", "Timed Fight": "True"}
ON = "Timed_Fight:_on"
DO_NOT_DISTURB = "Timed_Fight:_held:_Do_Not_Disturb"
AWAY = "Timed_Fight:_held:_you_are_away"
NOTIFICATIONS = "org.freedesktop.Notifications"
NOTIFICATIONS_PATH = "/org/freedesktop/Notifications"


def last_hold(game):
    """The status of the trace's last hold note, or None before any."""
    notes = game.events("hold")
    return notes[-1][2] if notes else None


def wait_hold(game, status, timeout, what):
    wait_until(lambda: last_hold(game) == status, timeout, what)


def call(bus, name, path, interface, method, args=None):
    """A method call on the session bus; returns its reply's values."""
    return bus.call_sync(name, path, interface, method, args, None, Gio.DBusCallFlags.NONE, 10000, None).unpack()


@contextlib.contextmanager
def plasma_notifications():
    """Plasma's notifications applet in a window of its own, serving
    org.freedesktop.Notifications as it does in plasmashell's system tray;
    yields the session bus. An inhibition lasts while the connection that
    asked for it does."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def served():
        return call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                    GLib.Variant("(s)", (NOTIFICATIONS,)))[0]
    with open(os.path.join(work_dir(), "plasmawindowed.log"), "ab") as log:
        applet = subprocess.Popen(["plasmawindowed", "org.kde.plasma.notifications"], stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=subprocess.STDOUT)
        try:
            wait_until(served, 15, "Plasma's notification server (see plasmawindowed.log)")
            yield bus
        finally:
            applet.terminate()
            applet.wait(5)


def holds():
    if shutil.which("plasmawindowed"):
        with plasma_notifications() as bus, KdeGame(settings={"Settings": TIMED}) as game:
            time.sleep(1)  # the watches have read the desktop's state
            check(last_hold(game) in (None, ON),
                  "Timed Fight is held before Do Not Disturb: %s" % last_hold(game))
            cookie, = call(bus, NOTIFICATIONS, NOTIFICATIONS_PATH, NOTIFICATIONS, "Inhibit",
                           GLib.Variant("(ssa{sv})", ("trigoza-e2e", "a fight must wait", {})))
            wait_hold(game, DO_NOT_DISTURB, 5, "the hold of Plasma's Do Not Disturb")
            call(bus, NOTIFICATIONS, NOTIFICATIONS_PATH, NOTIFICATIONS, "UnInhibit", GLib.Variant("(u)", (cookie,)))
            wait_hold(game, ON, 5, "the end of the hold once the notifications are no longer inhibited")
    else:
        print("Do Not Disturb left out: no plasmawindowed to run Plasma's notification server")

    # No input from here on: away after 2 s, through KWin's idle protocol, and
    # back at the pointer's move.
    with KdeGame(settings={"Settings": TIMED}, env={"TRIGOZA_AWAY_AFTER_MS": "2000"}) as game, \
            contextlib.closing(FakeInput()) as keys:
        wait_hold(game, AWAY, 8, "the hold of a player away")
        keys.move(*PARK)
        keys.move(PARK[0] - 10, PARK[1] - 10)
        wait_hold(game, ON, 3, "the end of the hold at the player's return")


SNOOZED = "Timed_Fight:_held_for_an_hour"
TRAY_MENU = ["Fight Now!", "Timed Fight", "Hold Timed Fight for 1 hour", "Hide Window", "Exit"]


def tray():
    try:
        host = Tray()
    except NoWatcher as reason:
        print("SKIP: %s" % reason)
        sys.exit(77)
    with KdeGame(settings={"Settings": TIMED}) as game:
        item = wait_until(lambda: host.item_of(game.process.pid), 10, "the game's item with the watcher")
        check(item.prop("Status") == "Active", "the game's item is %s, not Active" % item.prop("Status"))
        wait_until(lambda: "Timed Fight: on" in item.tooltip(), 5, "the tooltip to say Timed Fight is on")
        entries = item.menu()
        print("the tray's menu: %s; its tooltip: %r" % (sorted(entries), item.tooltip()))
        missing = [label for label in TRAY_MENU if label not in entries]
        check(not missing, "the tray's menu has no %s" % missing)
        check(entries["Timed Fight"][1].get("toggle-state") == 1, "Timed Fight is not checked in the tray's menu")

        item.click("Hold Timed Fight for 1 hour")
        wait_hold(game, SNOOZED, 5, "the hour's hold chosen in the tray's menu")
        wait_until(lambda: "Timed Fight: held for an hour" in item.tooltip(), 5,
                   "the tooltip to say Timed Fight is held for an hour")
        check(item.menu()["Hold Timed Fight for 1 hour"][1].get("enabled") is False,
              "the hour's hold can be chosen again while it holds")

        item.click("Exit")
        wait_until(lambda: game.process.poll() is not None, 10, "Exit in the tray's menu to end the game")
        check(game.process.returncode == 0,
              "Exit in the tray's menu ended the game with status %d" % game.process.returncode)
        wait_until(lambda: host.item_of(game.process.pid) is None, 5, "the game's item to leave the watcher")


def main():
    run_named_case({"duel": duel, "no_pictures": no_pictures, "holds": holds, "tray": tray}, __doc__)


if __name__ == "__main__":
    main()
