"""Takes the README's pictures of two fights over a made-up desktop and writes
them as PNG into the folder given. Run it through tests/e2e/screenshots.sh.

  standoff.png  the whole screen, half size: the enemy on the frozen desktop
  attack.png    the enemy fires, the gunsight a little off target
  hit.png       the hit: the enemy jolts, bullet holes of the misses around him
  death.png     the six death frames, one after the other
  blood.png     the player is dead: the whole screen turns red, half size
  replay.png    the Replay window at the hit of the second fight
  challenge.png the Replay window after Duel This Enemy against the second
                fight's enemy: both trails, both columns and the winner line
  statistics.png the Statistics window over two months of made-up fights and
                one played, the newest, chosen in the list of recent fights

The program's fight trace (TRIGOZA_TRACE) tells which frame is on the screen."""

import datetime
import glob
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

from desktop_picture import draw_desktop
from trigoza_e2e import (SCREEN_H, SCREEN_W, Game, Shot, activate, check, click, cursor_image,
                         enemy_box, key, mouse_move, mouse_position, paint_desktop, screenshot,
                         sure_hit, wait_gone, wait_screen, wait_until, window_geometry)

# Attack frames 0.7 s apart, so that a picture catches the shot; in the second
# fight the attack is slow enough for four shots and the death frames last 0.7 s.
# No messages: a fight left while the enemy is not on a stage ends at once.
ATTACK = {"First Run": "False", "Messages": "False", "Animation Speed": "700,100"}
HIT = {"First Run": "False", "Messages": "False", "Animation Speed": "5000,700"}
# Where the enemy may stand for the pictures (x0, y0, x1, y1): on a light
# window of the made-up desktop, where the black gunsight and holes show.
STAGES = [(291, 185, 770, 590), (680, 700, 1380, 960)]
REST = (1500, 640)  # the mouse before the draw
CLOSE_UP = (320, 200)  # shown twice as large
PICTURES = ["standoff.png", "attack.png", "hit.png", "death.png", "blood.png", "replay.png", "challenge.png",
            "statistics.png"]
CHALLENGE_MOMENTS = 2  # Page Down from the start: the draw, then the challenge's hit
MISSES = [(-40, -22), (52, 8), (-30, 40)]  # from the figure's centre


class Trace:
    """The fight trace: "<event> <ms> <value>" lines."""

    def __init__(self, path):
        self.path = path

    def seen(self, event, value):
        if not os.path.exists(self.path):
            return False
        with open(self.path) as f:
            return any(line.split()[0] == event and float(line.split()[2]) == value
                       for line in f if line.strip())

    def wait(self, event, value, timeout=15):
        wait_until(lambda: self.seen(event, value), timeout, "%s %d in the trace" % (event, value),
                   interval=0.01)
        time.sleep(0.08)  # the frame reaches the screen


def with_cursor(shot):
    """The shot with the mouse cursor drawn in (screenshots leave it out)."""
    (hx, hy), rows = cursor_image(argb=True)
    mx, my = mouse_position()
    rgb = bytearray(shot.rgb)
    for dy, row in enumerate(rows):
        for dx, p in enumerate(row):
            x, y, alpha = mx - hx + dx, my - hy + dy, p >> 24
            if alpha and 0 <= x < shot.width and 0 <= y < shot.height:
                i = (y * shot.width + x) * 3
                for k, shift in enumerate((16, 8, 0)):  # premultiplied
                    rgb[i + k] = ((p >> shift) & 0xFF) + rgb[i + k] * (255 - alpha) // 255
    return Shot(bytes(rgb), shot.width, shot.height)


def save(shot, path, region=None, half=False, crop=None):
    """Writes the shot, or a close-up of region (x, y, w, h) at twice the size,
    or the part crop (x, y, w, h) as it is."""
    raw = path + ".rgb"
    with open(raw, "wb") as f:
        f.write(shot.rgb)
    ops = ["-size", "%dx%d" % (shot.width, shot.height), "-depth", "8", "rgb:" + raw]
    if region:
        x, y, w, h = region
        ops += ["-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                "-filter", "point", "-resize", "200%"]
    if crop:
        x, y, w, h = crop
        ops += ["-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage"]
    if half:
        ops += ["-resize", "50%"]
    subprocess.run(["convert"] + ops + ["-strip", path], check=True)
    os.remove(raw)
    if shutil.which("optipng"):
        subprocess.run(["optipng", "-quiet", "-o2", path], check=True)


def around(box, size=CLOSE_UP):
    """A region of size centred on the box, inside the screen."""
    w, h = size
    cx, cy = (box[0] + box[2]) // 2, (box[1] + box[3]) // 2
    x = min(max(cx - w // 2, 0), SCREEN_W - w)
    y = min(max(cy - h // 2, 0), SCREEN_H - h)
    return x, y, w, h


def on_stage(box):
    return any(box[0] >= x0 and box[1] >= y0 and box[2] <= x1 and box[3] <= y1
               for x0, y0, x1, y1 in STAGES)


def staged_fight(game):
    """Fight Now! until the enemy stands on the stage; returns the battlefield,
    the enemy's box and the stand-off screen."""
    for _ in range(80):
        mouse_move(*REST)
        game.activate_main()
        desktop = screenshot()
        field = game.fight_now()
        standoff = wait_screen(lambda shot: None if shot.diff(desktop)[1] else "no enemy",
                               10, "the enemy after F2")
        box = enemy_box(desktop, standoff)
        if on_stage(box):
            return field, box, standoff
        game.leave_fight(field)
    check(False, "the enemy never stood on the stage")
    return None


def attack_and_blood(folder, scratch):
    trace = Trace(os.path.join(scratch, "attack.trace"))
    os.environ["TRIGOZA_TRACE"] = trace.path
    with Game(settings={"Settings": ATTACK}, folder=scratch) as game:
        field, box, standoff = staged_fight(game)
        save(with_cursor(standoff), os.path.join(folder, "standoff.png"), half=True)
        cx, cy = (box[0] + box[2]) // 2, (box[1] + box[3]) // 2
        mouse_move(cx - 62, cy + 24)  # the draw
        trace.wait("attack", 6)  # the enemy fires
        save(with_cursor(screenshot()), os.path.join(folder, "attack.png"), around(box))
        trace.wait("attack", 7)  # the player dies
        time.sleep(0.3)
        save(screenshot(), os.path.join(folder, "blood.png"), half=True)
        game.leave_fight(field)


def hit_and_death(folder, scratch):
    trace = Trace(os.path.join(scratch, "hit.trace"))
    os.environ["TRIGOZA_TRACE"] = trace.path
    with Game(settings={"Settings": HIT}, folder=scratch) as game:
        field, box, _ = staged_fight(game)
        cx, cy = (box[0] + box[2]) // 2, (box[1] + box[3]) // 2
        for dx, dy in MISSES:
            mouse_move(cx + dx, cy + dy)
            click()
            time.sleep(0.1)
        mouse_move(*sure_hit(box))
        click()
        trace.wait("die", 1)
        frames = [screenshot()]
        save(with_cursor(frames[0]), os.path.join(folder, "hit.png"), around(box))
        for frame in range(2, 7):
            trace.wait("die", frame)
            frames.append(screenshot())
        death_strip(frames, box, os.path.join(folder, "death.png"), scratch)
        game.leave_fight(field)
        replay_window(game, os.path.join(folder, "replay.png"))
        challenge_window(game, box, os.path.join(folder, "challenge.png"))


def open_from_game_menu(game, access_key, title):
    """Opens the Game menu's command with the access key; returns the window
    titled so, in front, and its geometry once it has its size."""
    game.activate_main()
    key("alt+g")
    key(access_key)
    window = game.wait_window("^%s$" % title)
    return window, in_front_at_size(window, title)


def in_front_at_size(window, title):
    """The window's geometry once it has its size; the window in front."""
    geometry = wait_until(lambda: (lambda g: g if g and g[2] > 100 else None)(window_geometry(window)),
                          10, "the %s window at its size" % title)
    activate(window)
    return geometry


def replay_window(game, path):
    """Game > Replay Last Fight, moved on to the hit: Page Down goes to the
    draw, the three misses and the hit, one by one."""
    replay, geometry = open_from_game_menu(game, "r", "Replay")
    time.sleep(0.3)
    for _ in range(5):
        key("Next")
    time.sleep(0.3)
    save(screenshot(), path, crop=geometry)
    key("Escape")
    wait_gone(replay)


def challenge_window(game, box, path):
    """Duel This Enemy from the replay of the fight with the misses: a hit
    without a miss along a sweep of the gunsight, a little quicker, then the
    Replay window of both duels at the challenge's hit, where both trails and
    the misses' rings still show."""
    open_from_game_menu(game, "r", "Replay")
    mouse_move(*REST)
    key("alt+d")
    field = game.wait_battlefield()
    time.sleep(0.5)
    tx, ty = sure_hit(box)
    for step in range(1, 9):  # the draw, then on to the enemy
        mouse_move(REST[0] + (tx - REST[0]) * step // 8, REST[1] + (ty - REST[1]) * step // 8)
        time.sleep(0.04)
    click()
    time.sleep(4.5)  # the death frames
    game.leave_fight(field)
    both = game.wait_window("^Replay$")
    geometry = in_front_at_size(both, "Replay")
    time.sleep(0.3)
    for _ in range(CHALLENGE_MOMENTS):
        key("Next")
    time.sleep(0.3)
    save(screenshot(), path, crop=geometry)
    key("Escape")
    wait_gone(both)


def past_fights(count=119, seed=7):
    """Rows of made-up fights over the last two months, oldest first: a player
    who wins three in four and gets faster."""
    rng = random.Random(seed)
    start = datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(days=60)
    rows = []
    for i in range(count):
        when = start + datetime.timedelta(hours=12 * i + rng.uniform(0, 8))
        outcome = rng.choices(["won", "lost", "cowardice"], [75, 18, 7])[0]
        shown = max(150.0, rng.gauss(300 - 70 * i / count, 35)) if outcome == "won" else None
        measured = shown - rng.uniform(0.5, 3) if shown else None
        bullets = rng.choice([1, 1, 1, 2, 3]) if outcome != "cowardice" else 0
        rows.append((when.strftime("%Y-%m-%dT%H:%M:%S.000Z"), outcome, shown, measured, bullets,
                     "Intermediate", int(rng.random() < 0.3), 300, 100))
    return rows


def statistics_window(folder, scratch):
    """The made-up fights written into a new history, a fight won, then Game >
    Statistics with that fight chosen in the list of recent fights."""
    # Best times no fight here beats: no name prompt.
    scores = {"Name%d" % i: "Annie" for i in range(1, 6)}
    scores.update({"Score%d" % i: "90" for i in range(1, 6)})
    game = Game(settings={"Settings": {"First Run": "False", "Messages": "False", "Difficulty": "Intermediate"},
                          "Scores": scores}, folder=scratch)
    status, _, err = game.run_command_line("--export-history", os.path.join(scratch, "empty.csv"))
    check(status == 0, "--export-history ended with %d: %s" % (status, err))
    path = glob.glob(os.path.join(game.data_home, "**", "history.sqlite"), recursive=True)
    check(len(path) == 1, "no history file made in %s" % game.data_home)
    with sqlite3.connect(path[0]) as db:
        db.executemany("INSERT INTO fights (started_at, outcome, time_ms, measured_ms, bullets_used,"
                       " difficulty, timed, attack_interval_ms, death_interval_ms)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", past_fights())
    with game:
        field, box = game.start_duel()
        mouse_move(*sure_hit(box))
        time.sleep(0.2)  # a player's reaction, not the tool's
        click()
        time.sleep(0.5)
        game.leave_fight(field)
        window, geometry = open_from_game_menu(game, "s", "Statistics")
        key("alt+n")  # the list of recent fights, its newest fight chosen
        time.sleep(0.5)
        save(screenshot(), os.path.join(folder, "statistics.png"), crop=geometry)
        key("Escape")
        wait_gone(window)


def death_strip(frames, box, path, scratch):
    """The frames' close-ups side by side, twice as large."""
    x, y, w, h = around(box, (72, 100))
    parts = []
    for i, shot in enumerate(frames):
        part = os.path.join(scratch, "death-%d.png" % i)
        save(shot, part, (x, y, w, h))
        parts.append(part)
    subprocess.run(["convert"] + parts + ["-bordercolor", "#20242c", "-border", "3", "+append",
                                          "-strip", path], check=True)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="trigoza-screenshots-")
    try:
        paint_desktop(scratch, draw_desktop(os.path.join(scratch, "desktop.png")))
        attack_and_blood(folder, scratch)
        hit_and_death(folder, scratch)
        statistics_window(folder, scratch)
        for name in PICTURES:
            print(os.path.join(folder, name))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: screenshots.py OUTDIR")
    main(os.path.abspath(sys.argv[1]))
