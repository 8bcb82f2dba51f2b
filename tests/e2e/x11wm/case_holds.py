"""Timed Fight's holds under each window manager (run by tests/e2e/x11wm/session.sh):
a full-screen program in front holds it within a second, and the game's own window
in front ends the hold; with "Not During Full Screen" off the same program holds
nothing; a player away holds it and the first input ends the hold. Under xfwm4,
also XFCE's Do Not Disturb, through its settings service xfconfd."""

import glob
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from trigoza_e2e import (Game, HoldTrace, activate, check, nudge, run_case, wait_until,  # noqa: E402
                         wait_window, work_dir)

HERE = os.path.dirname(os.path.abspath(__file__))
SETTINGS = {"First Run": "False", "Sound Effects": "False", "Timed Fight": "True"}
ON = "Timed_Fight:_on"
FULL_SCREEN = "Timed_Fight:_held:_a_full-screen_program"
AWAY = "Timed_Fight:_held:_you_are_away"
DO_NOT_DISTURB = "Timed_Fight:_held:_Do_Not_Disturb"
LONG_AWAY = {"TRIGOZA_AWAY_AFTER_MS": "600000"}  # no hold of the player away meanwhile


class FullScreenProgram:
    def __enter__(self):
        self.process = subprocess.Popen([sys.executable, "-B", os.path.join(HERE, "x11clients.py"), "fullscreen"])
        self.window = wait_window(self.process.pid, "^Presentation$")
        activate(self.window)
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(5)
        return False


def trace_env(name):
    trace = HoldTrace(os.path.join(work_dir(), name))
    return trace, dict(LONG_AWAY, TRIGOZA_TRACE=trace.path)


def full_screen_in_front():
    trace, env = trace_env("full-screen.txt")
    with Game(settings={"Settings": SETTINGS}, env=env) as game:
        with FullScreenProgram():
            trace.wait_hold(FULL_SCREEN, 1.5, "the hold of the full-screen program in front")
            activate(game.main_window)
            trace.wait_hold(ON, 1.5, "the end of the hold with the game's window in front")


def option_off():
    trace, env = trace_env("option-off.txt")
    settings = dict(SETTINGS, **{"Not During Full Screen": "False"})
    with Game(settings={"Settings": settings}, env=env):
        with FullScreenProgram():
            time.sleep(1.5)
            check(FULL_SCREEN not in trace.holds(), "a full-screen program held Timed Fight with the option off")


def away_and_back():
    trace = HoldTrace(os.path.join(work_dir(), "away.txt"))
    with Game(settings={"Settings": SETTINGS}, env={"TRIGOZA_TRACE": trace.path, "TRIGOZA_AWAY_AFTER_MS": "2000"}):
        trace.wait_hold(AWAY, 4, "the hold of a player away")
        nudge()
        trace.wait_hold(ON, 1.5, "the end of the hold at the player's return")


def set_do_not_disturb(on):
    """Whether xfconfd took the setting."""
    return subprocess.run(["xfconf-query", "-c", "xfce4-notifyd", "-p", "/do-not-disturb", "-n", "-t", "bool",
                           "-s", "true" if on else "false"], capture_output=True, timeout=10).returncode == 0


def xfce_do_not_disturb():
    daemons = glob.glob("/usr/lib/*/xfce4/xfconf/xfconfd")
    check(daemons, "no xfconfd beside xfwm4")
    # The session bus starts no services: the settings service is started here.
    xfconfd = subprocess.Popen([daemons[0]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: set_do_not_disturb(False), 10, "xfconfd on the bus")
        trace, env = trace_env("do-not-disturb.txt")
        env["XDG_CURRENT_DESKTOP"] = "XFCE"  # as XFCE's session sets it
        with Game(settings={"Settings": SETTINGS}, env=env):
            check(set_do_not_disturb(True), "xfconfd refused Do Not Disturb")
            trace.wait_hold(DO_NOT_DISTURB, 1.5, "the hold of XFCE's Do Not Disturb")
            check(set_do_not_disturb(False), "xfconfd refused the end of Do Not Disturb")
            trace.wait_hold(ON, 1.5, "the end of the hold once Do Not Disturb is off")
    finally:
        xfconfd.terminate()
        xfconfd.wait(5)


def main():
    full_screen_in_front()
    option_off()
    away_and_back()
    if os.environ.get("WM") == "xfwm4":
        xfce_do_not_disturb()


if __name__ == "__main__":
    run_case(main)
