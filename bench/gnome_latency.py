#!/usr/bin/env python3
"""F2 to the enemy on a GNOME desktop (Wayland), where the frozen desktop comes
through the screenshot portal and its GNOME back end. Runs inside
tests/e2e/gnome/session.sh and writes its figures in trigoza_latency's JSON
form:

    session.sh bench/gnome_latency.py --runs 20   # into $E2E_WORKDIR/case/latency.json

The permission is stored beforehand, as after a player's Allow. Every fight has
the same seed, so the enemy stands in the same place, which the game's trace
tells (a comparison of whole pictures would also see the shell's clock and
indicators and the main window's title bar change on their own): gnome-shell
pictures that place alone, and the time on screen is the middle of the first
picture that shows the enemy. The trace gives the portal's own time and the game's, from F2
to the window shown."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e", "gnome"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from enemy_place import FRAME_H, FRAME_W  # noqa: E402
from gnome_e2e import Desktop, GnomeGame, check, wait_until  # noqa: E402
from gi.repository import Atspi  # noqa: E402  (its version chosen by gnome_e2e)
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


def main_window_active(game):
    """Whether the main window has the keyboard, as the accessibility bus tells."""
    main = game.window(lambda w: w.role == "frame" and w.title == "Trigoza")
    return main is not None and main.node.get_state_set().contains(Atspi.StateType.ACTIVE)


def leave(game, desktop):
    """Escape once the battlefield has the keyboard: gnome-shell hands it to the
    new full-screen window a moment after it shows, and an Escape that comes
    before goes to the main window and minimizes it."""
    wait_until(lambda: not main_window_active(game), 5, "the battlefield to have the keyboard")
    desktop.key("Escape")
    game.answer_boxes(lambda _: "Return")
    wait_until(lambda: main_window_active(game), 5, "the main window to have the keyboard again")


def enemy_place(game, desktop):
    """Where the enemy stands, as the game's trace tells (the battlefield covers
    the screen, so its coordinates are the screen's); a picture of that place
    during the fight and one after it confirm the enemy there."""
    game.fight_now()
    x, y = (int(game.events(name)[-1][2]) for name in ("enemyX", "enemyY"))
    box = (x, y, x + FRAME_W - 1, y + FRAME_H - 1)
    time.sleep(0.5)  # the battlefield drawn
    during = desktop.screenshot(box)
    leave(game, desktop)
    time.sleep(1)  # the battlefield gone
    check(during.rgb != desktop.screenshot(box).rgb, "no enemy at %s, where the trace puts it" % (box,))
    return box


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
