"""The game on a Wayland desktop, run by session.sh:

    case_wayland.py duel       the desktop frozen through the screenshot portal,
                               a won duel, the desktop back, no picture left over
    case_wayland.py no_portal  no portal on the bus: a plain battlefield and,
                               once per run, a message after the fight
    case_wayland.py fractional at output scale 1.5, the frozen desktop is the
                               desktop pixel for pixel, but for the enemy
    case_wayland.py holds      Timed Fight held while a terminal is full screen
                               in front, and while the player is away, until
                               the next input
    case_wayland.py locked     swaylock runs when a timed fight is due: the fight
                               is held back past its countdown with no picture
                               taken, and comes on a fresh countdown once the
                               screen is unlocked
"""

import contextlib
import glob
import os
import re
import signal
import shutil
import subprocess
import sys
import time

from wayland_e2e import (Pointer, Shot, WaylandGame, box_size, check, enemy_box, screenshot,
                         sure_hit, wait_until, without_pointer, work_dir)
from trigoza_e2e import run_named_case

# Attack frames 2 s apart: time enough to aim and shoot before the enemy fires.
SLOW = {"First Run": "False", "Animation Speed": "2000,50"}
PARK = (780, 580)  # where the pointer rests, away from every window of the game
FRAME = (40, 70)


def enemy_on(background, pointer, frame=FRAME):
    """A screen judge for wait_until: the screen, less the pointer, when it
    differs from background(screen) within one enemy frame (in the output's
    pixels)."""
    def judge():
        shot = screenshot()
        reference = background(shot)
        shot = without_pointer(shot, reference, pointer.at)
        _, box = shot.diff(reference)
        return shot if box and all(a <= b for a, b in zip(box_size(box), frame)) else None
    return judge


def plain(shot):
    """A screen all of the colour of shot's top-left pixel."""
    return Shot(bytes(shot.pixel(0, 0)) * (shot.width * shot.height), shot.width, shot.height)


def picture_files(game):
    """The files a screenshot can leave: the user's own in /tmp, and everything
    in the home folder (its pictures folder included)."""
    found = set()
    for name in os.listdir("/tmp"):
        path = os.path.join("/tmp", name)
        with contextlib.suppress(OSError):
            if os.path.isfile(path) and os.lstat(path).st_uid == os.getuid():
                found.add(path)
    for root, _, files in os.walk(os.environ["HOME"]):
        found.update(os.path.join(root, f) for f in files)
    return {p for p in found if not p.startswith(game.folder)}


def duel():
    with WaylandGame(settings={"Settings": SLOW}) as game, contextlib.closing(Pointer()) as pointer:
        check(game.main_window.get("shell") == "xdg_shell",
              "the game runs as %s, not as a Wayland client" % game.main_window.get("shell"))
        pointer.move(*PARK)
        game.sway.focus(game.main_window["id"])
        time.sleep(0.5)
        desktop = screenshot()
        desktop.save(os.path.join(work_dir(), "desktop.png"))
        files = picture_files(game)

        game.fight_now(pointer)
        standoff = wait_until(enemy_on(lambda _: desktop, pointer), 10,
                              "the enemy alone on the frozen desktop")
        standoff.save(os.path.join(work_dir(), "fight.png"))
        box = enemy_box(desktop, standoff)
        pointer.move(*sure_hit(box))
        pointer.click()
        wait_until(lambda: game.events("hit"), 5, "the shot on the hit box to hit")
        wait_until(lambda: len(game.events("die")) == 6, 5, "the six death frames")

        titles = game.leave_fight(pointer)
        check(titles == ["Congratulations", "Best Times"],
              "a first win showed %s, not the prompt and then the Best Times window" % titles)
        score = float(game.read_settings()["Scores"]["Score1"])
        check(0 < score < 5000, "the winning time %s is no reaction time" % score)

        pointer.move(*PARK)
        wait_until(lambda: without_pointer(screenshot(), desktop, pointer.at).diff(desktop)[1] is None, 5,
                   "the desktop as it was before the fight")
        left = picture_files(game) - files
        check(not left, "the screenshot was left behind: %s" % sorted(left))


BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


@contextlib.contextmanager
def bus_without_services():
    """A session bus on which no service can be started: no portal answers."""
    config = os.path.join(work_dir(), "bus.conf")
    with open(config, "w") as f:
        f.write(BUS_CONFIG % work_dir())
    bus = subprocess.Popen(["dbus-daemon", "--nofork", "--config-file", config, "--print-address"],
                           stdout=subprocess.PIPE, text=True)
    try:
        yield bus.stdout.readline().strip()
    finally:
        bus.terminate()
        bus.wait()


def no_portal():
    with bus_without_services() as address, \
            WaylandGame(settings={"Settings": {"First Run": "False"}},
                        env={"DBUS_SESSION_BUS_ADDRESS": address}) as game, \
            contextlib.closing(Pointer()) as pointer:
        pointer.move(*PARK)
        game.sway.focus(game.main_window["id"])
        time.sleep(0.5)
        desktop = screenshot()
        game.fight_now(pointer)
        field = wait_until(enemy_on(plain, pointer), 10, "the enemy alone on a plain battlefield")
        check(field.pixel(0, 0) != desktop.pixel(0, 0), "the plain battlefield has the desktop's colour")
        titles = game.leave_fight(pointer)
        check(titles == ["Trigoza", "Trigoza"],
              "leaving the first fight showed %s, not the cowardice box and why the desktop was not "
              "captured" % titles)

        game.fight_now(pointer)
        titles = game.leave_fight(pointer)
        check(titles == ["Trigoza"], "the second fight showed %s, not the cowardice box alone" % titles)


def qt_version():
    """(major, minor) of the Qt libraries on this system."""
    found = [re.search(r"\.so\.6\.(\d+)\.", path) for path in glob.glob("/usr/lib/*/libQt6Core.so.6.*")]
    minors = [int(m.group(1)) for m in found if m]
    check(minors, "no Qt 6 libraries found")
    return 6, max(minors)


SCALE = 1.5


def fractional():
    # Qt speaks the fractional-scale protocol from 6.5 on; Qt 6.4 draws at
    # scale 2 and the compositor shrinks its picture, which blurs it.
    if qt_version() < (6, 5):
        print("SKIP: Qt %d.%d draws at a whole scale only" % qt_version())
        sys.exit(77)
    width, height = 800, 600  # the output's size before scaling, as the session makes it
    subprocess.run(["swaymsg", "output * resolution %dx%d scale %s" % (width * SCALE, height * SCALE, SCALE)],
                   check=True, capture_output=True, timeout=10)
    park = (int(PARK[0] * SCALE), int(PARK[1] * SCALE))  # the pointer moves in the output's pixels
    frame = (int(FRAME[0] * SCALE), int(FRAME[1] * SCALE))
    with WaylandGame(settings={"Settings": SLOW}) as game, contextlib.closing(Pointer()) as pointer:
        pointer.move(*park)
        game.sway.focus(game.main_window["id"])
        time.sleep(0.5)
        desktop = screenshot()
        check((desktop.width, desktop.height) == (width * SCALE, height * SCALE),
              "the output is %dx%d pixels, not scaled by %s" % (desktop.width, desktop.height, SCALE))
        desktop.save(os.path.join(work_dir(), "desktop.png"))
        game.fight_now(pointer)
        standoff = wait_until(enemy_on(lambda _: desktop, pointer, frame), 10,
                              "the enemy alone on the frozen desktop, every other pixel as it was")
        standoff.save(os.path.join(work_dir(), "fight.png"))
        titles = game.leave_fight(pointer)
        check(titles == ["Trigoza"], "leaving the fight showed %s, not the cowardice box" % titles)


TIMED = {"First Run": "False", "Sound Effects": "False", "Timed Fight": "True"}
ON = "Timed_Fight:_on"
FULL_SCREEN = "Timed_Fight:_held:_a_full-screen_program"
AWAY = "Timed_Fight:_held:_you_are_away"
LOCKED = "Timed_Fight:_held:_screen_locked"
SEED = "3031"
COUNTDOWN_MS = 8000  # every countdown, through the setting for tests
LOCKED_FOR = 14  # seconds: the countdown ends while locked, and the hold outlasts it


def wait_hold(game, status, timeout, what):
    """Waits until the trace's last hold note is status."""
    wait_until(lambda: game.events("hold") and game.events("hold")[-1][2] == status, timeout, what)


def holds():
    if not shutil.which("foot"):
        print("SKIP: no foot terminal to put full screen")
        sys.exit(77)
    with WaylandGame(settings={"Settings": TIMED}) as game, \
            open(os.path.join(work_dir(), "foot.log"), "ab") as log:
        terminal = subprocess.Popen(["foot", "sleep", "600"], stdin=subprocess.DEVNULL, stdout=log,
                                    stderr=subprocess.STDOUT)
        try:
            window = wait_until(lambda: game.sway.windows(terminal.pid), 10, "the terminal's window")[0]
            subprocess.run(["swaymsg", "[con_id=%d] focus, fullscreen enable" % window["id"]],
                           check=True, capture_output=True, timeout=10)
            wait_hold(game, FULL_SCREEN, 5, "the hold of the full-screen terminal in front")
            subprocess.run(["swaymsg", "[con_id=%d] fullscreen disable" % window["id"]],
                           check=True, capture_output=True, timeout=10)
            wait_hold(game, ON, 5, "the end of the hold once the terminal leaves full screen")
        finally:
            terminal.terminate()
            terminal.wait(5)

    # No input from here on: away after 2 s, and back at the pointer's move.
    with WaylandGame(settings={"Settings": TIMED}, env={"TRIGOZA_AWAY_AFTER_MS": "2000"}) as game, \
            contextlib.closing(Pointer()) as pointer:
        wait_hold(game, AWAY, 8, "the hold of a player away")
        pointer.move(*PARK)
        pointer.move(PARK[0] - 10, PARK[1] - 10)
        wait_hold(game, ON, 3, "the end of the hold at the player's return")


def locked():
    if not shutil.which("swaylock"):
        print("SKIP: no swaylock")
        sys.exit(77)
    env = {"TRIGOZA_SEED": SEED, "TRIGOZA_COUNTDOWN_MS": str(COUNTDOWN_MS)}
    with WaylandGame(settings={"Settings": TIMED}, env=env) as game, \
            contextlib.closing(Pointer()) as pointer, \
            open(os.path.join(work_dir(), "swaylock.log"), "ab") as log:
        locker = subprocess.Popen(["swaylock", "-c", "203040"], stdin=subprocess.DEVNULL, stdout=log,
                                  stderr=subprocess.STDOUT)
        try:
            started = time.monotonic()
            wait_hold(game, LOCKED, LOCKED_FOR, "the hold of the locked screen when the countdown ended")
            time.sleep(max(0.0, LOCKED_FOR - (time.monotonic() - started)))
            check(not game.events("shown"), "a timed fight started on the locked screen")
            check(not game.events("captured"), "a picture was taken while the screen was locked")
        finally:
            locker.send_signal(signal.SIGUSR1)  # swaylock's own way to unlock and end
            locker.wait(5)
        wait_hold(game, ON, 3, "the end of the hold once unlocked")
        pointer.move(*PARK)  # the player back at work
        pointer.move(PARK[0] - 10, PARK[1] - 10)
        wait_until(lambda: game.events("shown"), COUNTDOWN_MS / 1000 + 6,
                   "a timed fight on the fresh countdown after the hold")
        check(len(game.events("captured")) == 1, "the fight after the hold took no picture")
        game.leave_fight(pointer)


def main():
    run_named_case({"duel": duel, "no_portal": no_portal, "fractional": fractional, "holds": holds,
                    "locked": locked}, __doc__)


if __name__ == "__main__":
    main()
