"""A duel driven like a player: find the enemy on the frozen desktop, move,
shoot. A first win goes through the "Congratulations" prompt into the best
times; a win too slow for the table gets the "Results" box with the time and the
bullets used; a miss leaves a 5x5 hole; leaving before the duel is decided gets
"This is cowardice."."""

import time

from trigoza_e2e import (Game, check, click, key, mouse_move, paint_desktop, run_case,
                         screenshot, sure_hit, type_text, wait_screen, work_dir)

# Attack frames 2 s apart: time enough to aim and shoot before the enemy fires.
SLOW = {"First Run": "False", "Animation Speed": "2000,50"}
HOLE = 5



def far_from(box):
    """A point at least 300 pixels away from the enemy, clear of the screen's edges."""
    x = 1500 if box[0] < 960 else 400
    y = 800 if box[1] < 540 else 250
    return x, y


def changed_near(before, after, point, reach=40):
    px, py = point
    return [(x, y) for y in range(py - reach, py + reach + 1)
            for x in range(px - reach, px + reach + 1) if before.pixel(x, y) != after.pixel(x, y)]


def check_hole(before, after, point):
    """Around the aim point, far from the enemy, the miss blackened a ragged 5x5
    square centred on it and changed nothing else."""
    px, py = point
    half = HOLE // 2
    changed = changed_near(before, after, point)
    outside = [p for p in changed if abs(p[0] - px) > half or abs(p[1] - py) > half]
    check(not outside, "the miss at %s changed pixels outside its 5x5 square: %s"
          % (point, outside[:5]))
    colours = {after.pixel(x, y) for x, y in changed}
    check(colours == {(0, 0, 0)}, "the hole is not black: %s" % colours)
    xs, ys = [p[0] for p in changed], [p[1] for p in changed]
    check((min(xs), min(ys), max(xs), max(ys)) == (px - half, py - half, px + half, py + half),
          "the hole is not a ragged 5x5 square centred on the aim point %s: %s" % (point, changed))


def hit(game, box):
    """Moves onto the hit box, shoots, and waits for the death frames."""
    mouse_move(*sure_hit(box))
    click()
    time.sleep(0.6)  # six death frames, 50 ms apart
    game.check_running()


def first_win_enters_best_times():
    with Game(settings={"Settings": SLOW}) as game:
        field, box = game.start_duel()
        hit(game, box)

        def answer(wid, title):
            if title == "Congratulations":
                key("ctrl+a")
                type_text("Annie Quickdraw")
            key("Return")
        titles = game.leave_fight(field, answer)
        check(titles == ["Congratulations", "Best Times"],
              "a first win showed %s, not the prompt and then the Best Times window" % titles)
        scores = game.read_settings()["Scores"]
        check(scores.get("Name1") == "Annie Quickdraw",
              "the best times hold %s, not the name typed first" % scores)
        check(0 < float(scores["Score1"]) < 5000, "the winning time %s is no reaction time"
              % scores["Score1"])
        for rank in range(2, 6):
            check((scores["Name%d" % rank], scores["Score%d" % rank]) == ("Anonymous", "999999"),
                  "rank %d changed: %s" % (rank, scores))


def slow_win_rated_cowardice_and_hole():
    tiny = {"Name%d" % i: "Ace%d" % i for i in range(1, 6)}
    tiny.update({"Score%d" % i: str(i) for i in range(1, 6)})
    with Game(settings={"Settings": SLOW, "Scores": tiny}) as game:
        field, _ = game.start_duel()
        # Before the first move the enemy cannot have fired: the one box titled
        # "Trigoza" is the cowardice message (its text is not readable from here).
        titles = game.leave_fight(field)
        check(titles == ["Trigoza"],
              "leaving at once showed %s, not the box \"This is cowardice.\"" % titles)

        field, box = game.start_duel()
        miss = far_from(box)
        mouse_move(*miss)
        before = screenshot()
        click()
        after = wait_screen(lambda shot: None if changed_near(before, shot, miss) else "no hole",
                            5, "the hole after a miss")
        check_hole(before, after, miss)
        hit(game, box)
        titles = game.leave_fight(field)
        check(titles == ["Results"], "a win too slow for the table showed %s" % titles)
        scores = game.read_settings()["Scores"]
        check(scores == tiny, "a time that did not qualify changed the best times: %s" % scores)


def main():
    paint_desktop(work_dir())
    first_win_enters_best_times()
    slow_win_rated_cowardice_and_hole()


if __name__ == "__main__":
    run_case(main)
