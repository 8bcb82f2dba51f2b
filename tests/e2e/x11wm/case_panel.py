"""The battlefield on an X desktop with a panel (run by tests/e2e/x11wm/session.sh
under each window manager): in the window system's full-screen state it covers
the whole screen, the panel's strip included, with the panel under it; Fight
Now and the boxes after it work as before; a Timed Fight that starts while the
player works in another program (typing, in the middle of a drag) comes to
the front, takes the keyboard, and gives the focus back to that program when
it ends."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from trigoza_e2e import (SCREEN_H, SCREEN_W, E2ETimeout, Game, Shot, activate, active_window, check,  # noqa: E402
                         click, differs_within_one_frame, enemy_box, key, mouse_move, run, run_case,
                         screenshot, wait_screen, wait_until, wait_window, window_geometry, work_dir)

HERE = os.path.dirname(os.path.abspath(__file__))
PANEL_TOP = SCREEN_H - int(os.environ.get("PANEL_HEIGHT", "36"))
# With this seed the enemy stands at the bottom left, its feet over the panel's
# strip; the Timed Fight comes COUNTDOWN_MS after the start, through the setting
# for tests (the seed's own countdown is 30.1 s), time enough to set the other
# program to work first.
SEED = "37875"
COUNTDOWN_MS = 12000
SETTINGS = {"First Run": "False", "Sound Effects": "False"}


def stacking():
    """The managed windows from the bottom to the top."""
    out = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(w, 16) for w in out.split("#", 1)[-1].replace(",", " ").split()] if "#" in out else []


def still_screen():
    """The screen once it has stopped changing: a compositing window manager
    fades its desktop and new windows in."""
    previous = [screenshot()]

    def judge(shot):
        same = shot.diff(previous[0])[1] is None
        previous[0] = shot
        return None if same else "it still changes"
    return wait_screen(judge, 10, "a still screen")


def panel():
    return wait_window(None, "^Panel$")


# How far a compositing window manager's shadow reaches around a window, in pixels.
SHADOW = 48


def outside_main_window(game, desktop):
    """A screen judge like differs_within_one_frame, which leaves out the game's
    main window and its shadow: a compositing window manager draws that shadow
    and the title bar's focus as it likes while the screen is captured."""
    x, y, w, h = window_geometry(game.main_window)
    x0, y0 = max(x - SHADOW, 0), max(y - SHADOW, 0)
    x1, y1 = min(x + w + SHADOW, SCREEN_W), min(y + h + SHADOW, SCREEN_H)
    judge = differs_within_one_frame(desktop, "the desktop")

    def masked(shot):
        rgb = bytearray(shot.rgb)
        for row in range(y0, y1):
            i, j = (row * shot.width + x0) * 3, (row * shot.width + x1) * 3
            rgb[i:j] = desktop.rgb[i:j]
        return Shot(bytes(rgb), shot.width, shot.height)
    return lambda shot: judge(masked(shot)), masked


def check_covers_screen(game, field, desktop, what):
    """The battlefield covers the screen in the full-screen state, over the panel:
    the enemy's feet show over the panel's strip."""
    check(window_geometry(field) == (0, 0, SCREEN_W, SCREEN_H),
          "%s: the battlefield lies at %s" % (what, window_geometry(field)))
    state = run("xprop", "-id", str(field), "_NET_WM_STATE")
    check("_NET_WM_STATE_FULLSCREEN" in state, "%s: not in the full-screen state: %s" % (what, state.strip()))
    judge, masked = outside_main_window(game, desktop)
    shot = wait_screen(judge, 10, "%s: the enemy" % what)
    box = enemy_box(desktop, masked(shot))
    check(box[3] >= PANEL_TOP, "%s: the enemy, seen within %s, does not reach over the panel's strip from row %d"
          % (what, box, PANEL_TOP))
    order = stacking()
    check(order.index(field) > order.index(panel()),
          "%s: the panel lies over the battlefield (stacking %s)" % (what, order))


def typing_until_battlefield(game, timeout):
    """Types in the focused program until the battlefield comes: the window
    manager sees the player busy there to the last moment."""
    def typed_and_found():
        key("a")
        try:
            return game.wait_battlefield(timeout=0)
        except E2ETimeout:
            return None
    return wait_until(typed_and_found, timeout, "the Timed Fight", interval=0.2)


def answer_over(field):
    """Answers each box after a fight with Enter, once it is seen over the battlefield."""
    def answer(wid, title):
        order = stacking()
        check(wid in order and order.index(wid) > order.index(field),
              "the box \"%s\" lies under the battlefield (stacking %s)" % (title, order))
        key("Return")
    return answer


def fight_now():
    with Game(settings={"Settings": SETTINGS}, env={"TRIGOZA_SEED": SEED}) as game:
        mouse_move(960, 300)
        game.activate_main()
        desktop = still_screen()
        field = game.fight_now()
        check_covers_screen(game, field, desktop, "Fight Now")
        wait_until(lambda: active_window() == field, 5, "the battlefield to have the focus")
        titles = game.leave_fight(field, answer_over(field))
        check(titles == ["Trigoza"], "after Escape: %s" % titles)


def timed_fight():
    keys = os.path.join(work_dir(), "worker-keys.log")
    settings = dict(SETTINGS, **{"Timed Fight": "True"})
    env = {"TRIGOZA_SEED": SEED, "TRIGOZA_COUNTDOWN_MS": str(COUNTDOWN_MS)}
    with Game(settings={"Settings": settings}, env=env) as game:
        worker = subprocess.Popen([sys.executable, "-B", os.path.join(HERE, "x11clients.py"), "worker", keys])
        try:
            window = wait_window(worker.pid, "^Worker$")
            activate(window)
            mouse_move(800, 450)
            click()  # a drag in the other program: it keeps the pointer
            key("a")
            wait_until(lambda: os.path.exists(keys) and "0x61" in open(keys).read(), 5,
                       "the other program to get the key")
            desktop = still_screen()
            field = typing_until_battlefield(game, COUNTDOWN_MS / 1000 + 15)
            check_covers_screen(game, field, desktop, "Timed Fight")
            wait_until(lambda: active_window() == field, 5, "the Timed Fight to take the focus")
            titles = game.leave_fight(field, answer_over(field))
            check(titles == ["Trigoza"], "after Escape: %s" % titles)
            check("0xff1b" not in open(keys).read(), "Escape went to the other program")
            wait_until(lambda: active_window() == window, 5, "the focus back in the other program")
        finally:
            worker.kill()
            worker.wait()


def main():
    fight_now()
    timed_fight()


if __name__ == "__main__":
    run_case(main)
