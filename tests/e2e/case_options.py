"""The Options dialog from the menu: Clear screen switched on and Blood switched
off with their access keys, OK. The next fight shows a plain colour instead of
the desktop, the player's death leaves it unchanged (no red), and Exit stores
both options."""

import time

from trigoza_e2e import (SCREEN_H, SCREEN_W, Game, Shot, activate, check,
                         differs_within_one_frame, key, mouse_move, paint_desktop, run_case,
                         wait_gone, wait_screen, work_dir)

# No frame reaches the bottom-right pixel: the enemy stands at most at
# (width - frame width - 1, height - frame height - 1).
CORNER = (SCREEN_W - 1, SCREEN_H - 1)


def plain_but_enemy(colour):
    """The screen shows colour everywhere except within one frame."""
    plain = Shot(bytes(colour) * (SCREEN_W * SCREEN_H))
    return differs_within_one_frame(plain, "the plain colour %s" % (colour,))


def cleared(desktop):
    """The desktop is gone and a plain colour shows around the enemy."""
    def judge(shot):
        if shot.pixel(*CORNER) == desktop.pixel(*CORNER):
            return "the desktop is still there"
        return plain_but_enemy(shot.pixel(*CORNER))(shot)
    return judge


def main():
    desktop = paint_desktop(work_dir())
    with Game(settings={"Settings": {"First Run": "False"}}) as game:
        game.activate_main()
        key("alt+g")
        key("o")
        options = game.wait_window("^Trigoza Options$")
        activate(options)
        key("alt+c")  # &Clear screen
        key("alt+b")  # &Blood
        time.sleep(0.3)  # an access key clicks its box after a 100 ms press animation
        key("Return")  # OK is the default button
        wait_gone(options)

        mouse_move(960, 1075)
        field = game.fight_now()
        standoff = wait_screen(cleared(desktop), 5, "the battlefield with Clear screen on")
        colour = standoff.pixel(*CORNER)

        mouse_move(950, 1070)  # the draw: at 1 ms a frame the enemy kills at once
        time.sleep(0.5)
        dead = wait_screen(plain_but_enemy(colour), 5, "the battlefield after the death, Blood off")
        check(dead.diff(standoff)[0] > 0, "the enemy did not attack")
        titles = game.leave_fight(field)
        check(titles == ["Trigoza"], "leaving the lost fight showed %s" % titles)
        game.exit_by_menu()

    stored = game.read_settings()["Settings"]
    check((stored.get("Clear Screen"), stored.get("Blood")) == ("True", "False"),
          "Exit stored Clear Screen=%s and Blood=%s, not True and False"
          % (stored.get("Clear Screen"), stored.get("Blood")))


if __name__ == "__main__":
    run_case(main)
