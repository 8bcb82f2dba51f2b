"""Fight Now! freezes the desktop into a full-screen battlefield with the enemy
on it and the gunsight cursor; nothing moves until the mouse does; Escape leaves
it and the desktop and the main window come back."""

import time

from trigoza_e2e import (Game, active_window, box_inside, check, cursor_image, differs_within_one_frame,
                         is_visible, mouse_move, outer_rect, paint_desktop, run_case,
                         screenshot, wait_screen, wait_until, work_dir)

GUNSIGHT = [
    "......XXX......",
    "......XXX......",
    "..XXXXXXXXXXX..",
    "..XXXXXXXXXXX..",
    "..XX...X...XX..",
    "..XX.......XX..",
    "XXXX.......XXXX",
    "XXXXX.....XXXXX",
    "XXXX.......XXXX",
    "..XX.......XX..",
    "..XX...X...XX..",
    "..XXXXXXXXXXX..",
    "..XXXXXXXXXXX..",
    "......XXX......",
    "......XXX......",
]


def enemy_only(desktop):
    """The battlefield shows the desktop as it was, changed only by one frame."""
    return differs_within_one_frame(desktop, "the desktop")


def desktop_back(desktop, main_rect):
    """Only the main window may look different (active or not) from before the fight."""
    def judge(shot):
        count, box = shot.diff(desktop)
        if box is not None and not box_inside(box, main_rect):
            return "%d pixels differ from the desktop before the fight, within %s" % (count, box)
        return None
    return judge


def check_gunsight():
    hot, rows = cursor_image()
    check(hot == (7, 7), "the cursor's hot spot is %s, not the gunsight's (7, 7)" % (hot,))
    shape = [row[:15] for row in rows[:15]]
    rest = "".join(row[15:] for row in rows) + "".join(rows[15:])
    check(shape == GUNSIGHT and "X" not in rest,
          "the cursor over the battlefield is not the gunsight:\n" + "\n".join(rows))


def main():
    paint_desktop(work_dir())
    mouse_move(1300, 700)
    with Game(settings={"Settings": {"First Run": "False"}}) as game:
        game.activate_main()
        main_rect = outer_rect(game.main_window)
        desktop = screenshot()

        field = game.fight_now()
        standoff = wait_screen(enemy_only(desktop), 10, "the battlefield after F2")
        check_gunsight()
        time.sleep(0.5)
        check(screenshot().diff(standoff)[0] == 0,
              "the enemy moved before the mouse did (the stand-off must wait for the draw)")

        mouse_move(1310, 705)
        wait_screen(lambda shot: None if shot.diff(standoff)[0] else "nothing moved",
                    5, "the duel after the first mouse move")
        boxes = game.leave_fight(field)
        print("message boxes on leaving: %s" % boxes)
        check(not is_visible(field), "the battlefield is still there")
        wait_screen(desktop_back(desktop, main_rect), 10, "the desktop after Escape")
        wait_until(lambda: active_window() == game.main_window, 5,
                   "the main window to come back to the foreground")


if __name__ == "__main__":
    run_case(main)
