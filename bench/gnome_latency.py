#!/usr/bin/env python3
"""F2 to the enemy on a GNOME desktop (Wayland), where the frozen desktop comes
through the screenshot portal and its GNOME back end. Runs inside
tests/e2e/gnome/session.sh and writes its figures in trigoza_latency's JSON
form:

    session.sh bench/gnome_latency.py --runs 20   # into $E2E_WORKDIR/case/latency.json

The permission is stored beforehand, as after a player's Allow. Every fight has
the same seed, so the enemy stands in the same place, found once against the
desktop before and after a fight with the top bar left out (its clock and
indicators change on their own): gnome-shell pictures that place alone, and the time on screen is the middle of the first picture that
shows the enemy. The trace gives the portal's own time and the game's, from F2
to the window shown."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e", "gnome"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from enemy_place import changed_by_fight, enemy_box, top_bar  # noqa: E402
from gnome_e2e import Desktop, GnomeGame, wait_until  # noqa: E402
from wayland_latency import SEED, figure, main  # noqa: E402

PARK = (1200, 700)


def seen_in(desktop, box, before, pressed):
    """Pictures the box until it differs from before; when it did, in ms after
    pressed (the middle of the first picture that shows it), and how long that
    picture took."""
    while True:
        start = time.monotonic()
        shot = desktop.screenshot(box)
        end = time.monotonic()
        if shot.rgb != before.rgb:
            return ((start + end) / 2 - pressed) * 1000, (end - start) * 1000
        if end - pressed > 10:
            return None, None


def leave(game, desktop):
    desktop.key("Escape")
    game.answer_boxes(lambda _: "Return")


def enemy_place(game, desktop):
    """Where the enemy stands: the battlefield against the desktop right
    before F2 and once the fight is over, the top bar left out."""
    before = desktop.screenshot()
    bar = [top_bar(before)] if top_bar(before) else []
    game.fight_now()
    shot = wait_until(lambda: (lambda s: s if changed_by_fight(before, s, before, bar)[1] else None)(
        desktop.screenshot()), 10, "the enemy")
    leave(game, desktop)
    time.sleep(1)  # the battlefield gone
    return enemy_box(before, shot, desktop.screenshot(), bar)


def measure(runs):
    desktop = Desktop()
    desktop.leave_overview()
    desktop.move(*PARK)
    desktop.set_screenshot_permission("yes")
    on_screen, pictures, portal, game_side = [], [], [], []
    settings = {"Settings": {"First Run": "False", "Messages": "False"}}
    with GnomeGame(desktop, settings=settings, env={"TRIGOZA_SEED": SEED}) as game:
        time.sleep(1)  # the game's preparation when idle after start-up
        box = enemy_place(game, desktop)
        for _ in range(runs):
            time.sleep(1)  # the last battlefield gone, the main window has the keyboard again
            before = desktop.screenshot(box)
            count = len(game.events("shown"))
            pressed = time.monotonic()
            desktop.press("F2", True)  # the game acts on the press
            seen, picture = seen_in(desktop, box, before, pressed)
            desktop.press("F2", False)
            wait_until(lambda: len(game.events("shown")) > count, 10, "the battlefield after F2")
            if seen is not None:
                on_screen.append(seen)
                pictures.append(picture)
            portal.append(game.events("captured")[-1][2])
            game_side.append(game.events("shown")[-1][1] - game.events("seed")[-1][1])
            leave(game, desktop)
    picture = sorted(pictures)[len(pictures) // 2] if pictures else float("nan")
    return [
        figure("gnome_f2_ms", "GNOME: F2 -> enemy on screen (gnome-shell, %.1f ms a picture)" % picture, on_screen,
               "" if len(on_screen) == runs else "some fights were not seen"),
        figure("gnome_portal_ms", "GNOME: the screenshot portal's own time (trace)", portal),
        figure("gnome_game_ms", "GNOME: fight start -> battlefield shown, portal included (trace)", game_side),
    ]


if __name__ == "__main__":
    main(measure, __doc__)
