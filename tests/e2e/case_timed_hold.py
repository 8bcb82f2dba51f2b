"""Timed Fight held back on X11 (openbox, i3lock): the player away holds it
and the first input ends the hold; a locker that holds the keyboard holds back
a timed fight due while the screen is locked, for longer than its countdown and
with no picture taken, and the fight comes on a fresh countdown once the screen
is unlocked. Each countdown of the locked run lasts COUNTDOWN_MS, the setting
for tests, instead of the game's 30 to 65 s."""

import os
import shutil
import subprocess
import sys
import time

from trigoza_e2e import E2ETimeout, Game, HoldTrace, check, nudge, paint_desktop, run_case, work_dir

SKIPPED = 77
SEED = "3031"  # countdowns of 30.3, 31.0 and 30.1 s: longer than the first run
AWAY_AFTER_MS = 3000  # for the first run; the second keeps the 60 s, longer than the lock
COUNTDOWN_MS = 8000  # the second run's countdowns
LOCKED_FOR = 14  # seconds: the countdown ends while locked, and the hold outlasts it
SETTINGS = {"First Run": "False", "Sound Effects": "False", "Timed Fight": "True"}

ON = "Timed_Fight:_on"
AWAY = "Timed_Fight:_held:_you_are_away"
LOCKED = "Timed_Fight:_held:_screen_locked"


def away_and_back(trace):
    trace.wait_hold(AWAY, AWAY_AFTER_MS / 1000 + 2, "the hold of a player away")
    nudge()
    trace.wait_hold(ON, 1.5, "the end of the hold at the player's return")


def locked_past_the_countdown(game, trace):
    locker = subprocess.Popen(["i3lock", "-n", "-c", "203040"])
    try:
        started = time.monotonic()
        trace.wait_hold(LOCKED, LOCKED_FOR, "the hold of the locked screen when the countdown ended")
        time.sleep(max(0.0, LOCKED_FOR - (time.monotonic() - started)))
        check(not game.battlefield_shown(), "a timed fight started on the locked screen")
        check(trace.count("captured") == 0, "a picture was taken while the screen was locked")
    finally:
        locker.terminate()
        locker.wait(5)
    nudge()
    trace.wait_hold(ON, 3, "the end of the hold once unlocked and back")


def main():
    if not shutil.which("i3lock"):
        print("SKIP: no i3lock")
        sys.exit(SKIPPED)
    folder = work_dir()
    paint_desktop(folder)
    trace = HoldTrace(os.path.join(folder, "away.txt"))
    env = {"TRIGOZA_SEED": SEED, "TRIGOZA_TRACE": trace.path, "TRIGOZA_AWAY_AFTER_MS": str(AWAY_AFTER_MS)}
    with Game(settings={"Settings": SETTINGS}, env=env):
        away_and_back(trace)

    trace = HoldTrace(os.path.join(folder, "locked.txt"))
    env = {"TRIGOZA_SEED": SEED, "TRIGOZA_TRACE": trace.path, "TRIGOZA_COUNTDOWN_MS": str(COUNTDOWN_MS)}
    with Game(settings={"Settings": SETTINGS}, env=env) as game:
        locked_past_the_countdown(game, trace)
        # The fresh countdown: the fight comes, with its picture.
        try:
            field = game.wait_battlefield(timeout=COUNTDOWN_MS / 1000 + 6)
        except E2ETimeout:
            raise E2ETimeout("no timed fight after the hold ended (holds: %s)" % trace.holds())
        check(trace.count("captured") == 1, "the fight after the hold took no picture")
        game.leave_fight(field)


if __name__ == "__main__":
    run_case(main)
