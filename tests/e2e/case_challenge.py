"""Duel This Enemy: a won fight, then in Game > Statistics its replay's Duel
This Enemy closes both windows and starts a real fight against the same enemy
in the same place. It is won without the best times asking for a name, the
Replay window then shows both duels, and the history keeps both fights, the
second marked as a challenge."""

import glob
import os
import sqlite3
import time

from trigoza_e2e import (answer_prompt, differences_within, Game, activate, check, click, enemy_box, is_visible, key, mouse_move, paint_desktop,
                         run_case, screenshot, sure_hit, wait_gone, wait_screen, work_dir)


def main():
    folder = work_dir()
    paint_desktop(folder)
    slow = {"First Run": "False", "Animation Speed": "2000,50", "Difficulty": "Beginner"}
    with Game(settings={"Settings": slow}) as game:
        mouse_move(960, 1075)
        game.activate_main()
        desktop = screenshot()
        field = game.fight_now()
        standoff = wait_screen(lambda shot: None if shot.diff(desktop)[1] else "no enemy yet", 10,
                               "the enemy after F2")
        box = enemy_box(desktop, standoff)
        mouse_move(*sure_hit(box))
        click()
        time.sleep(0.5)
        game.leave_fight(field, answer_prompt)

        game.activate_main()
        key("alt+g")
        key("s")
        statistics = game.wait_window("^Statistics$")
        activate(statistics)
        key("alt+n")  # the list of recent fights, its newest fight chosen
        key("alt+r")
        replay = game.wait_window("^Replay$")
        activate(replay)
        mouse_move(960, 1075)
        key("alt+d")
        challenge = game.wait_battlefield()
        check(not is_visible(replay) and not is_visible(statistics),
              "the Replay and Statistics windows are still shown over the challenge")
        # The same enemy in the same place, over the same desktop.
        wait_screen(lambda shot: None if differences_within(box, shot, standoff) == 0
                    else "%d pixels of the enemy's place differ" % differences_within(box, shot, standoff),
                    10, "the challenged fight's enemy")
        mouse_move(*sure_hit(box))
        click()
        time.sleep(0.5)
        titles = game.leave_fight(challenge)
        check("Congratulations" not in titles and "Best Times" not in titles,
              "the challenge was offered to the best times: %s" % titles)

        both = game.wait_window("^Replay$")
        activate(both)
        key("Escape")
        wait_gone(both)
        game.exit_by_menu()

    path = glob.glob(os.path.join(game.data_home, "**", "history.sqlite"), recursive=True)
    check(len(path) == 1, "no history file in %s" % game.data_home)
    with sqlite3.connect(path[0]) as db:
        rows = db.execute("SELECT outcome, challenge FROM fights ORDER BY id").fetchall()
    check(rows == [("won", 0), ("won", 1)], "the history holds %s" % rows)


if __name__ == "__main__":
    run_case(main)
