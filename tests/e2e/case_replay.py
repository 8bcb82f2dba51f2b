"""Watching a fight again: a won fight, then Game > Replay Last Fight shows the
Replay window, and the time its re-run measured is the one the history
keeps for the fight."""

import csv
import io
import os
import time

from trigoza_e2e import (answer_prompt, Game, activate, check, click, key, mouse_move, paint_desktop, run_case, sure_hit,
                         wait_gone, wait_until, work_dir)


def replay_times(path):
    """The measured times of the replays the game opened, from its trace."""
    if not os.path.exists(path):
        return []
    with open(path) as trace:
        return [float(line.split()[2]) for line in trace if line.startswith("replay ")]


def main():
    folder = work_dir()
    paint_desktop(folder)
    trace = os.path.join(folder, "trace.txt")
    if os.path.exists(trace):
        os.remove(trace)
    slow = {"First Run": "False", "Animation Speed": "2000,50", "Difficulty": "Beginner"}
    with Game(settings={"Settings": slow}, env={"TRIGOZA_TRACE": trace}) as game:
        field, box = game.start_duel()
        mouse_move(*sure_hit(box))
        click()
        time.sleep(0.5)
        game.leave_fight(field, answer_prompt)

        game.activate_main()
        key("alt+g")
        key("r")
        replay = game.wait_window("^Replay$")
        times = wait_until(lambda: replay_times(trace), 10, "the replay's time in the trace")
        activate(replay)
        key("Escape")
        wait_gone(replay)
        game.exit_by_menu()

        status, out, err = game.run_command_line("--export-history", "-")
        check(status == 0, "--export-history ended with %d: %s" % (status, err))
        rows = list(csv.DictReader(io.StringIO(out)))
        check([r["outcome"] for r in rows] == ["won"], "the history holds %s" % rows)
        measured = float(rows[0]["measured_ms"])
        check(len(times) == 1 and abs(times[0] - measured) < 0.0015,
              "the replay measured %s, the history keeps %s ms" % (times, measured))


if __name__ == "__main__":
    run_case(main)
