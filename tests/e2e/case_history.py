"""The fight history: a fight left at once, a win and a loss each become a row,
and `trigoza --export-history -` writes them as CSV without a display, oldest
first; the won fight's time is the best time in the table."""

import csv
import io
import time

from trigoza_e2e import (answer_prompt, Game, check, click, mouse_move, paint_desktop, run_case, sure_hit,
                         work_dir)

HEADER = "started_at,outcome,time_ms,measured_ms,bullets_used,difficulty,timed"



def play_three_fights(game):
    field, _ = game.start_duel()
    game.leave_fight(field)  # cowardice

    field, box = game.start_duel()
    mouse_move(*sure_hit(box))
    click()
    time.sleep(0.5)
    game.leave_fight(field, answer_prompt)  # won: the name prompt, then the table
    game.exit_by_menu()

    settings = game.read_settings()
    settings["Settings"]["Animation Speed"] = "55,50"
    game.write_settings(settings)
    game.start()
    field, _ = game.start_duel()
    mouse_move(961, 1075)  # the draw; the enemy fires 330 ms later
    time.sleep(1.0)
    game.leave_fight(field)  # lost
    game.exit_by_menu()


def main():
    paint_desktop(work_dir())
    slow = {"First Run": "False", "Animation Speed": "2000,50", "Difficulty": "Beginner"}
    with Game(settings={"Settings": slow}) as game:
        play_three_fights(game)
        status, out, err = game.run_command_line("--export-history", "-")
        check(status == 0, "--export-history ended with %d: %s" % (status, err))
        lines = out.splitlines()
        check(lines and lines[0] == HEADER, "the CSV header is %r" % (lines[:1],))
        rows = list(csv.DictReader(io.StringIO(out)))
        check([r["outcome"] for r in rows] == ["cowardice", "won", "lost"],
              "the history holds %s" % [r["outcome"] for r in rows])
        won = rows[1]
        check(all(r["difficulty"] == "Beginner" and r["timed"] == "false" for r in rows),
              "difficulty or timed wrong: %s" % rows)
        check(rows[0]["time_ms"] == "" and rows[2]["measured_ms"] == "", "times on fights not won: %s" % rows)
        check(0 < float(won["measured_ms"]) <= float(won["time_ms"]), "won row: %s" % won)
        best = float(game.read_settings()["Scores"]["Score1"])
        check(abs(float(won["time_ms"]) - best) <= best * 1e-6,
              "the won time %s is not the table's best time %s" % (won["time_ms"], best))
        check(won["started_at"].endswith("Z") and "." in won["started_at"],
              "started_at is not UTC with milliseconds: %s" % won["started_at"])


if __name__ == "__main__":
    run_case(main)
