"""Takes the README's pictures: one screenshot per stage of a fight, written as
<stage>.png into the folder given. Run it through tests/e2e/screenshots.sh."""

import os
import shutil
import sys
import tempfile
import time

from trigoza_e2e import Game, mouse_move, paint_desktop, screenshot

# Attack frames 300 ms apart, so that a picture can catch one.
SETTINGS = {"Settings": {"First Run": "False", "Animation Speed": "300,100"}}

# A stage brings the fight to the moment its picture shows.


def standoff(game):
    """The enemy stands on the frozen desktop, waiting for the first move."""
    game.battlefield = game.fight_now()


def attack(game):
    """The duel runs: the enemy draws."""
    mouse_move(1000, 560)
    time.sleep(0.75)


def blood(game):
    """The enemy has fired: the player is dead and the battlefield turns red."""
    time.sleep(2.5)


# Still to come: a hit with bullet holes, the death frames.
STAGES = [
    ("standoff", standoff),
    ("attack", attack),
    ("blood", blood),
]


def main(folder):
    os.makedirs(folder, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="trigoza-screenshots-")
    try:
        paint_desktop(scratch)
        mouse_move(960, 540)
        with Game(settings=SETTINGS, folder=scratch) as game:
            for name, bring in STAGES:
                bring(game)
                path = os.path.join(folder, name + ".png")
                screenshot().save(path)
                print(path)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: screenshots.py OUTDIR")
    main(os.path.abspath(sys.argv[1]))
