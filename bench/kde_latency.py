#!/usr/bin/env python3
"""F2 to the enemy on a KDE Plasma desktop (Wayland): the installed game, which
KWin lets take its pictures through its own screenshot interface, and the
build's game, which KWin refuses and which goes through the KDE portal. Runs
inside tests/e2e/kde/session.sh and writes its figures in trigoza_latency's
JSON form:

    session.sh bench/kde_latency.py --runs 20   # into $E2E_WORKDIR/case/latency.json

Every fight has the same seed, so the enemy stands in the same place: KWin
pictures that place alone, and the time on screen is the middle of the first
picture that shows the enemy. The trace gives the capture's own time."""

import contextlib
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e", "kde"))
sys.path.insert(0, HERE)
from kde_e2e import FakeInput, KdeGame, kwin_screenshot  # noqa: E402
from enemy_place import changed_by_fight, enemy_box  # noqa: E402
from trigoza_e2e import wait_until  # noqa: E402
from wayland_latency import SEED, figure, main  # noqa: E402

PARK = (780, 580)
QUIET = {"Settings": {"First Run": "False", "Messages": "False"}}


def seen_in(box, before, pressed):
    """Pictures the box until it differs from before; when it did, in ms after
    pressed (the middle of the first picture that shows it), and how long that
    picture took."""
    while True:
        start = time.monotonic()
        shot = kwin_screenshot(box)
        end = time.monotonic()
        if shot.rgb != before.rgb:
            return ((start + end) / 2 - pressed) * 1000, (end - start) * 1000
        if end - pressed > 10:
            return None, None


def enemy_place(game, keys):
    """Where the enemy stands: the battlefield against the desktop right
    before F2 and once the fight is over."""
    game.focus(game.main_window)
    time.sleep(0.5)
    before = kwin_screenshot()
    game.fight_now(keys)
    shot = wait_until(lambda: (lambda s: s if changed_by_fight(before, s, before)[1] else None)(kwin_screenshot()),
                      10, "the enemy")
    game.leave_fight(keys)
    time.sleep(1)  # the battlefield gone
    return enemy_box(before, shot, kwin_screenshot())


def fights(binary, runs, box=None):
    """F2 -> enemy on screen per fight, the median time of one picture, the
    trace's capture time per fight, and where the enemy stands (with one seed,
    the same place in every fight: found in the first one unless given)."""
    on_screen, pictures, captured = [], [], []
    with KdeGame(binary=binary, settings=QUIET, env={"TRIGOZA_SEED": SEED}) as game, \
            contextlib.closing(FakeInput()) as keys:
        keys.move(*PARK)
        time.sleep(1)  # the game's preparation when idle after start-up
        if not box:
            box = enemy_place(game, keys)
        for _ in range(runs):
            game.focus(game.main_window)
            before = kwin_screenshot(box)
            count = len(game.events("shown"))
            pressed = time.monotonic()
            keys.key_down("F2")  # the game acts on the press
            seen, picture = seen_in(box, before, pressed)
            keys.key_up("F2")
            wait_until(lambda: len(game.events("shown")) > count, 10, "the battlefield after F2")
            if seen is not None:
                on_screen.append(seen)
                pictures.append(picture)
            captured.append(game.events("captured")[-1][2])
            game.leave_fight(keys)
    picture = sorted(pictures)[len(pictures) // 2] if pictures else float("nan")
    return on_screen, picture, captured, box


def measure(runs):
    # The pictures that time every fight come from KWin's screenshot
    # interface; a KWin that composites with QPainter offers none.
    if os.environ.get("KWIN_SCREENSHOT2") != "1":
        print("SKIP: %s" % os.environ.get("KWIN_SCREENSHOT2", "KWin's screenshot interface is not known"))
        sys.exit(77)
    os.makedirs(os.path.join(os.environ["HOME"], "Pictures"), exist_ok=True)  # the KDE portal saves there
    figures = []
    box = None  # the portal's pictures hold the pointer: the enemy is found through KWin's
    for key, name, binary in (("kde_kwin", "KWin's screenshot interface", os.environ["TRIGOZA_INSTALLED"]),
                              ("kde_portal", "the KDE portal", os.environ["TRIGOZA_BIN"])):
        on_screen, picture, captured, box = fights(binary, runs, box)
        note = "" if len(on_screen) == runs else "some fights were not seen"
        figures += [
            figure(key + "_f2_ms", "KDE, %s: F2 -> enemy on screen (KWin, %.1f ms a picture)" % (name, picture),
                   on_screen, note),
            figure(key + "_capture_ms", "KDE: %s, its own time (trace)" % name, captured),
        ]
    return figures


if __name__ == "__main__":
    main(measure, __doc__)
