#!/usr/bin/env python3
"""F2 to the enemy on a Wayland desktop, where the frozen desktop comes through
the screenshot portal. Runs inside tests/e2e/wayland/session.sh (as ./bench.sh
does) and writes its figures in trigoza_latency's JSON form:

    session.sh bench/wayland_latency.py --runs 20   # into $E2E_WORKDIR/case/latency.json

Every fight has the same seed, so the enemy stands in the same place: grim
watches that place alone, a few milliseconds a picture, and the time on screen
is the middle of the first picture that shows the enemy.
The trace gives the portal's own time and the game's, from F2 to the window
shown."""

import argparse
import contextlib
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e", "wayland"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from enemy_place import changed_by_fight, enemy_box  # noqa: E402
from wayland_e2e import (POINTER_REACH, Pointer, WaylandGame, check, screenshot, wait_until,  # noqa: E402
                         without_pointer, work_dir)

PARK = (780, 580)
SEED = "20261212"  # the enemy's place, away from PARK


def figure(key, label, samples, note=""):
    fig = {"key": key, "label": label, "unit": "ms", "n": len(samples), "note": note}
    if samples:
        cuts = statistics.quantiles(samples, n=20, method="inclusive") if len(samples) > 1 else samples * 19
        fig.update(median=statistics.median(samples), mean=statistics.mean(samples), min=min(samples),
                   max=max(samples), p5=cuts[0], p95=cuts[18])
    return fig


def seen_in(box, before, pressed):
    """Polls the box until it differs from before; when it did, in ms after
    pressed (the middle of the first picture that shows it), and how long that
    picture took."""
    while True:
        start = time.monotonic()
        shot = screenshot(box)
        end = time.monotonic()
        if shot.rgb != before.rgb:
            return ((start + end) / 2 - pressed) * 1000, (end - start) * 1000
        if end - pressed > 10:
            return None, None


def enemy_place(game, pointer):
    """Where the enemy stands on the frozen desktop: with one seed, the same
    place in every fight. Found against the desktop right before F2 and once
    the fight is over, so that nothing the desktop changes on its own counts."""
    game.sway.focus(game.main_window["id"])
    time.sleep(0.3)
    before = screenshot()
    game.fight_now(pointer)
    shot = wait_until(lambda: (lambda s: s if changed_by_fight(before, s, before)[1] else None)(
        without_pointer(screenshot(), before, pointer.at)), 10, "the enemy")
    game.leave_fight(pointer)
    time.sleep(1)  # the battlefield gone
    box = enemy_box(before, shot, without_pointer(screenshot(), before, pointer.at))
    check(not (box[0] - POINTER_REACH <= PARK[0] <= box[2] + POINTER_REACH
               and box[1] - POINTER_REACH <= PARK[1] <= box[3] + POINTER_REACH),
          "the enemy stands at the pointer's place: take another seed")
    return box


def fights(runs, settings, box=None):
    """F2 -> enemy on screen per fight, the median time of one picture, the
    trace's portal time and fight start -> shown per fight, and per fight seen
    the time on screen beyond the portal's, less half its picture."""
    on_screen, pictures, portal, game_side, beyond = [], [], [], [], []
    with WaylandGame(settings={"Settings": settings}, env={"TRIGOZA_SEED": SEED}) as game, \
            contextlib.closing(Pointer()) as pointer:
        pointer.move(*PARK)
        time.sleep(1)  # the game's preparation when idle after start-up
        box = box or enemy_place(game, pointer)
        for _ in range(runs):
            game.sway.focus(game.main_window["id"])
            time.sleep(0.3)
            before = screenshot(box)
            count = len(game.events("shown"))
            pressed = time.monotonic()
            pointer.key_down("F2")  # the game acts on the press
            seen, picture = seen_in(box, before, pressed)
            pointer.key_up("F2")
            wait_until(lambda: len(game.events("shown")) > count, 10, "the battlefield after F2")
            portal.append(game.events("captured")[-1][2])
            game_side.append(game.events("shown")[-1][1] - game.events("seed")[-1][1])
            if seen is not None:
                on_screen.append(seen)
                pictures.append(picture)
                # The middle of the first picture that shows the enemy is half
                # a picture after it came, on average: the watcher's own delay.
                beyond.append(seen - portal[-1] - picture / 2)
            game.leave_fight(pointer)
    median = statistics.median(pictures) if pictures else float("nan")
    return box, on_screen, median, portal, game_side, beyond


def measure(runs):
    quiet = {"First Run": "False", "Messages": "False"}
    box, on_screen, grim, portal, game_side, beyond = fights(runs, quiet)
    plain = fights(runs, dict(quiet, **{"Clear Screen": "True"}), box)[1]

    def seen(samples):
        return "" if len(samples) == runs else "some fights were not seen"
    return [
        figure("wayland_f2_ms", "Wayland: F2 -> enemy on screen (grim, %.1f ms a picture)" % grim, on_screen,
               seen(on_screen)),
        figure("wayland_beyond_portal_ms", "Wayland: F2 -> enemy on screen beyond the same fight's portal time, "
               "less half a picture", beyond, seen(beyond)),
        figure("wayland_f2_plain_ms", "Wayland: the same with Clear Screen, no portal", plain, seen(plain)),
        figure("wayland_portal_ms", "Wayland: the screenshot portal's own time (trace)", portal),
        figure("wayland_game_ms", "Wayland: fight start -> battlefield shown, portal included (trace)", game_side),
    ]


def main(measure_figures=measure, doc=__doc__):
    """The command line of a desktop's latency script: --runs and --json; the
    figures of measure_figures(runs) are written and printed."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--json", help="where the figures go (default: latency.json in the work folder)")
    args = parser.parse_args()
    figures = measure_figures(args.runs)
    with open(args.json or os.path.join(work_dir(), "latency.json"), "w") as f:
        json.dump({"figures": figures}, f, indent=1)
    for fig in figures:
        print("%-75s %8.2f %8.2f %8.2f  n=%d %s" % (fig["label"], fig.get("median", float("nan")),
                                                   fig.get("p5", float("nan")), fig.get("p95", float("nan")),
                                                   fig["n"], fig["note"]))


if __name__ == "__main__":
    main()
