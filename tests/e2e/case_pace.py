"""The pace of the duel with the settings a first start writes ("Animation
Speed" "1,1"): the enemy fires no sooner than 300 ms after the draw, a player
who shoots about 150 ms after the draw wins, and the enemy's fall is seen over
at least 200 ms."""

import time

from trigoza_e2e import (Game, PixelProbe, check, click, mouse_move, paint_desktop, run_case,
                         sure_hit, work_dir)

FIRST_START = {"First Run": "False", "Animation Speed": "1,1", "Difficulty": "Intermediate",
               "Intermediate": "300", "Custom": "1", "Messages": "True", "Blood": "True"}
# Points of the desktop picture far from the screen's middle, each with green or blue in it.
SAMPLES = [(100, 100), (1800, 100), (100, 950), (1800, 950), (700, 300), (1300, 800)]



def all_red(probe):
    """Blood: the enemy's shot leaves only the red of every pixel."""
    return all(g == 0 and b == 0 for g, b in (probe.rgb(x, y)[1:] for x, y in SAMPLES))


def enemy_fires_no_sooner_than_300_ms(game, probe):
    field, box = game.start_duel()
    check(not all_red(probe), "the battlefield is red before the duel")
    mouse_move(961, 1075)  # the draw
    drawn = time.monotonic()
    last_clear = drawn
    while not all_red(probe):
        looked = time.monotonic()
        check(looked - drawn < 3, "the enemy did not fire within 3 s of the draw")
        last_clear = looked
        time.sleep(0.005)
    print("the battlefield turned red %.0f ms after the draw" % ((last_clear - drawn) * 1000))
    check(last_clear - drawn >= 0.3,
          "the enemy fired %.0f ms after the draw, sooner than 300 ms" % ((last_clear - drawn) * 1000))
    game.leave_fight(field)


def quick_player_wins_and_sees_the_fall(game, probe):
    field, box = game.start_duel()
    aim = sure_hit(box)
    # Every place the enemy's 40x70 frame may have around the figure's bounding box.
    x0, y0 = max(box[2] - 39, 0), max(box[3] - 69, 0)
    x1, y1 = min(box[0] + 39, 1919), min(box[1] + 69, 1079)
    hole = (aim[0] - 2, aim[1] - 2, aim[0] + 2, aim[1] + 2)
    outside_hole = [(x - x0, y - y0) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
                    if not (hole[0] <= x <= hole[2] and hole[1] <= y <= hole[3])]

    def frame():
        pixels = probe.area(x0, y0, x1 - x0 + 1, y1 - y0 + 1)
        width = x1 - x0 + 1
        return tuple(pixels[y * width + x] for x, y in outside_hole)

    mouse_move(*aim)  # the draw
    time.sleep(0.15)
    click()
    clicked = time.monotonic()
    last, changes = frame(), []
    while time.monotonic() - clicked < 1.0:
        now = frame()
        if now != last:
            changes.append(time.monotonic())
            last = now
        time.sleep(0.003)
    check(not all_red(probe), "the enemy fired although the player shot 150 ms after the draw")
    # From the shot to the last death frame (frames that equal the one before
    # show no change).
    fall = changes[-1] - clicked if changes else 0
    print("the enemy's fall seen over %.0f ms in %d changes" % (fall * 1000, len(changes)))
    check(len(changes) >= 2, "the enemy's fall was not seen (%d changes)" % len(changes))
    check(fall >= 0.2, "the death frames passed in %.0f ms, under 200 ms" % (fall * 1000))
    titles = game.leave_fight(field)
    check(titles[:1] == ["Congratulations"], "the win showed %s, not the name prompt" % titles)


def main():
    paint_desktop(work_dir())
    with Game(settings={"Settings": FIRST_START}) as game, PixelProbe() as probe:
        enemy_fires_no_sooner_than_300_ms(game, probe)
        quick_player_wins_and_sees_the_fall(game, probe)


if __name__ == "__main__":
    run_case(main)
