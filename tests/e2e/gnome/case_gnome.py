"""The game on a GNOME desktop (Wayland), run by session.sh:

    case_gnome.py permission  first start: the game's own word, then GNOME's
                              question over the main window, allowed; a won
                              duel on the frozen desktop, no picture left over
    case_gnome.py denied      GNOME's question denied: a plain battlefield, the
                              box after the fight that says why, no picture left
    case_gnome.py boxes       the boxes after a won fight lie over the middle of
                              the battlefield and take the keyboard
    case_gnome.py holds       Timed Fight held while GNOME's notification banners
                              are off (Do Not Disturb), free once they are on;
                              held while the player is away (GNOME's idle
                              monitor), free at the pointer's move

The headless shell runs without a display manager (it makes its screen shield
only where GDM answers on the system bus), so it offers no org.gnome.ScreenSaver:
a locked screen is not shown here.
"""

import os
import subprocess
import time

from gnome_e2e import (Desktop, GnomeGame, Shot, box_size, check, enemy_box, picture_files, sure_hit,
                       wait_until, work_dir)
from trigoza_e2e import run_named_case

# Attack frames 2 s apart: time enough to aim and shoot before the enemy fires.
SLOW = {"First Run": "False", "Animation Speed": "2000,50"}
PARK = (1200, 700)  # where the pointer rests, away from every window of the game
FRAME = (40, 70)
ASKING = "At the start of every fight Trigoza freezes your desktop"
NOT_ALLOWED = "Your desktop did not allow Trigoza to take a picture of the screen."
TOLERANCE = 8  # pixels a centred box may be off, for rounding and its decoration


def start_desktop():
    desktop = Desktop()
    desktop.leave_overview()
    desktop.move(*PARK)
    return desktop


def within_minute(desktop):
    """A picture of the desktop that stays good for the next seconds: the top
    bar's clock does not turn over in them."""
    if time.localtime().tm_sec >= 52:
        time.sleep(61 - time.localtime().tm_sec)
    return desktop.screenshot()


def enemy_on(desktop, background):
    """A screen judge for wait_until: the screen when it differs from
    background(screen) within one enemy frame."""
    def judge():
        shot = desktop.screenshot()
        _, box = shot.diff(background(shot))
        return shot if box and box_size(box) <= FRAME else None
    return judge


def plain(shot):
    """A screen all of the colour of shot's top-left pixel."""
    return Shot(bytes(shot.pixel(0, 0)) * (shot.width * shot.height), shot.width, shot.height)


def game_box(game, text):
    """Waits for the program's box whose text begins with text."""
    return wait_until(lambda: next((b for b in game.boxes() if b.text().startswith(text)), None), 10,
                      "the box \"%s...\"" % text)


def shell_question(desktop, reference):
    """Waits for GNOME's question whether to allow screenshots."""
    def judge():
        shot = desktop.screenshot()
        return shot if desktop.shell_dialog(shot, reference) else None
    return wait_until(judge, 15, "GNOME's question whether to allow screenshots")


def asked_at_start(game, desktop, answer):
    """The first start: the program's own word on what is coming, then GNOME's
    question, answered with answer's keys; before any fight."""
    reference = desktop.screenshot()
    box = game_box(game, ASKING)
    check(box.title == "Trigoza" and box.buttons == ["OK"],
          "the word before GNOME's question is %r with %s, not \"Trigoza\" with OK" % (box.title, box.buttons))
    check(desktop.screenshot_permission() is None, "the permission was asked before the program's word")
    desktop.key("Return")
    shell_question(desktop, reference)
    main = game.window(lambda w: w.role == "frame" and w.title == "Trigoza")
    check(main and main.showing(),
          "GNOME's question is not over the main window: the main window is not shown")
    check(not game.events("seed"), "a fight started before the permission was asked")
    for key in answer:
        desktop.key(key)
    wait_until(lambda: not desktop.shell_dialog(desktop.screenshot(), reference), 10, "GNOME's question to close")


def won_duel(game, desktop):
    """F2, the enemy alone on the frozen desktop, shot; returns the desktop
    and the enemy's place."""
    desktop.move(*PARK)
    time.sleep(0.3)
    before = within_minute(desktop)
    before.save(os.path.join(work_dir(), "desktop.png"))
    game.fight_now()
    standoff = wait_until(enemy_on(desktop, lambda _: before), 10, "the enemy alone on the frozen desktop")
    standoff.save(os.path.join(work_dir(), "fight.png"))
    box = enemy_box(before, standoff)
    desktop.click(*sure_hit(box))
    wait_until(lambda: game.events("hit"), 5, "the shot on the hit box to hit")
    wait_until(lambda: len(game.events("die")) == 6, 5, "the six death frames")
    return before, box


def permission():
    desktop = start_desktop()
    files = picture_files()
    with GnomeGame(desktop, settings={"Settings": SLOW}) as game:
        asked_at_start(game, desktop, ["Tab", "Return"])  # Deny has the keyboard first: Tab to Allow
        wait_until(lambda: desktop.screenshot_permission() == "yes", 5, "the permission to be stored")
        wait_until(lambda: picture_files() == files, 10, "the picture taken at the question to be removed")
        won_duel(game, desktop)
        desktop.key("Escape")
        titles = [b.title for b in game.answer_boxes(lambda _: "Return")]
        check(titles == ["Congratulations", "Best Times"],
              "a first win showed %s, not the prompt and then the Best Times window" % titles)
        score = float(game.read_settings()["Scores"]["Score1"])
        check(0 < score < 5000, "the winning time %s is no reaction time" % score)
        left = picture_files() - files
        check(not left, "the screenshot was left behind: %s" % sorted(left))


def denied():
    desktop = start_desktop()
    files = picture_files()
    with GnomeGame(desktop, settings={"Settings": {"First Run": "False"}}) as game:
        asked_at_start(game, desktop, ["Escape"])  # Escape is Deny
        wait_until(lambda: desktop.screenshot_permission() == "no", 5, "the refusal to be stored")
        desktop.move(*PARK)
        before = desktop.screenshot()
        game.fight_now()
        field = wait_until(enemy_on(desktop, plain), 10, "the enemy alone on a plain battlefield")
        check(field.pixel(0, 0) != before.pixel(0, 0), "the plain battlefield has the desktop's colour")
        # Escape runs away; then No, not to be asked again.
        desktop.key("Escape")
        boxes = game.answer_boxes(lambda box: "Escape" if "No" in box.buttons else "Return")
        why = [b for b in boxes if NOT_ALLOWED in b.text()]
        check(why, "after the fight no box said why the desktop was not captured: %s" % boxes)
        check({"Yes", "No"} <= set(why[0].buttons),
              "the box that says why does not offer to ask again (Yes/No): %s" % why[0].buttons)
        left = picture_files() - files
        check(not left, "a screenshot was left behind: %s" % sorted(left))


def box_place(shot, field, enemy):
    """Where a box lies on shot, over the battlefield field: the box around
    what differs, the enemy's place left out."""
    x0, y0 = max(enemy[0] - 10, 0), max(enemy[1] - 10, 0)
    x1, y1 = min(enemy[2] + 10, shot.width - 1), min(enemy[3] + 10, shot.height - 1)
    rgb = bytearray(shot.rgb)
    for y in range(y0, y1 + 1):
        i, j = (y * shot.width + x0) * 3, (y * shot.width + x1 + 1) * 3
        rgb[i:j] = field.rgb[i:j]
    return Shot(bytes(rgb), shot.width, shot.height).diff(field)[1]


def boxes():
    desktop = start_desktop()
    desktop.set_screenshot_permission("yes")
    with GnomeGame(desktop, settings={"Settings": SLOW}) as game:
        time.sleep(1)
        field, enemy = won_duel(game, desktop)
        desktop.key("Escape")
        prompt = game_box(game, "")  # the name prompt
        check(prompt.title == "Congratulations", "a first win showed %r, not the name prompt" % prompt)
        time.sleep(0.5)
        shot = desktop.screenshot()
        shot.save(os.path.join(work_dir(), "prompt.png"))
        place = box_place(shot, field, enemy)
        check(place, "the name prompt is not on the screen")
        w, h = box_size(place)
        free_w, free_h = shot.width - w, shot.height - h
        # Centred across; down, anywhere from a third to a half of the room
        # (mutter has put a box over its parent a third down in some versions).
        across = abs(place[0] - free_w / 2) <= TOLERANCE
        down = free_h / 3 - TOLERANCE <= place[1] <= free_h / 2 + TOLERANCE
        check(across and down, "the name prompt lies at %s (%dx%d), not over the middle of the %dx%d battlefield"
              % (place[:2], w, h, shot.width, shot.height))
        desktop.key_combo("Control_L", "a")
        desktop.type_text("Gnome")
        desktop.key("Return")
        best = game_box(game, "")
        check(best.title == "Best Times", "after the name, %r came, not the Best Times window" % best)
        desktop.key("Return")
        wait_until(lambda: len(game.windows()) == 1, 10, "the battlefield and the Best Times window to close")
        check(game.read_settings()["Scores"].get("Name1") == "Gnome",
              "the typed name did not reach the best times: %s" % game.read_settings()["Scores"])


TIMED = {"First Run": "False", "Sound Effects": "False", "Timed Fight": "True"}
ON = "Timed_Fight:_on"
DO_NOT_DISTURB = "Timed_Fight:_held:_Do_Not_Disturb"
AWAY = "Timed_Fight:_held:_you_are_away"


def last_hold(game):
    """The status of the trace's last hold note, or None before any."""
    notes = game.events("hold")
    return notes[-1][2] if notes else None


def wait_hold(game, status, timeout, what):
    wait_until(lambda: last_hold(game) == status, timeout, what)


def show_banners(shown):
    """GNOME's Do Not Disturb switch, as its top bar's menu sets it."""
    subprocess.run(["gsettings", "set", "org.gnome.desktop.notifications", "show-banners",
                    "true" if shown else "false"], check=True, capture_output=True, timeout=10)


def holds():
    desktop = start_desktop()
    desktop.set_screenshot_permission("yes")  # no question of GNOME's over the desktop
    game = GnomeGame(desktop, settings={"Settings": TIMED})
    # The game keeps its settings in a folder of its own (XDG_CONFIG_HOME), but
    # reads GNOME's from the same folder, where dconf keeps its database: there
    # it finds the desktop's, as on a desktop where both share the user's folder.
    os.symlink(os.path.join(os.environ["HOME"], ".config", "dconf"), os.path.join(game.config_home, "dconf"))
    with game:
        time.sleep(1)  # the watches have read the desktop's state
        check(last_hold(game) in (None, ON),
              "Timed Fight is held before Do Not Disturb: %s" % last_hold(game))
        show_banners(False)
        wait_hold(game, DO_NOT_DISTURB, 5, "the hold of GNOME's Do Not Disturb")
        show_banners(True)
        wait_hold(game, ON, 5, "the end of the hold once the banners are back")
    # No input from here on: away after 2 s, and back at the pointer's move.
    with GnomeGame(desktop, settings={"Settings": TIMED}, env={"TRIGOZA_AWAY_AFTER_MS": "2000"}) as game:
        wait_hold(game, AWAY, 8, "the hold of a player away, told by GNOME's idle monitor")
        desktop.move(700, 500)
        desktop.move(690, 490)
        wait_hold(game, ON, 3, "the end of the hold at the pointer's move")


def main():
    run_named_case({"permission": permission, "denied": denied, "boxes": boxes, "holds": holds}, __doc__)


if __name__ == "__main__":
    main()
