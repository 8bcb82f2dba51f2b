"""Sending a fight: player A wins a fight and `trigoza --save-fight FILE` writes
it; player B's game, already running, is handed the file by a second
`trigoza FILE`, which ends at once, and shows it in front in the Replay window
titled with its time. Duel This Enemy there starts a real fight against the
same enemy in the same place; it is won, both duels are shown side by side,
and B's history keeps the challenge. The link that A's Replay window copied
with A's name, opened with xdg-open through the installed desktop entry,
shows it too, titled with the name. A damaged file gives one box and leaves
B's history as it was."""

import base64
import glob
import os
import re
import shutil
import sqlite3
import subprocess
import time

from trigoza_e2e import (answer_prompt, differences_within, Game, activate, active_window, check, click, enemy_box, key, mouse_move, paint_desktop,
                         run, run_case, screenshot, sure_hit, wait_gone, wait_screen, wait_until,
                         window_geometry, window_title, work_dir)

SLOW = {"First Run": "False", "Animation Speed": "2000,50", "Difficulty": "Beginner"}
ENTRY = "io.github.trigoza.Trigoza.desktop"


def seeds(trace):
    """The seeds of the fights the game started, from its trace."""
    if not os.path.exists(trace):
        return []
    with open(trace) as f:
        return [line.split()[2] for line in f if line.startswith("seed ")]


def history_rows(game):
    path = glob.glob(os.path.join(game.data_home, "**", "history.sqlite"), recursive=True)
    check(len(path) == 1, "no history file in %s" % game.data_home)
    with sqlite3.connect(path[0]) as db:
        return db.execute("SELECT outcome, measured_ms, challenge FROM fights ORDER BY id").fetchall()


def history_bytes(game):
    """The history database's files (with any journal beside it) and their bytes."""
    found = {}
    for path in glob.glob(os.path.join(game.data_home, "**", "history.sqlite*"), recursive=True):
        with open(path, "rb") as f:
            found[path] = f.read()
    return found


def game_env(game, **extra):
    env = dict(os.environ, XDG_CONFIG_HOME=game.config_home, XDG_DATA_HOME=game.data_home, QT_QPA_PLATFORM="xcb")
    env.update(game.env)
    env.pop("WAYLAND_DISPLAY", None)
    env.update(extra)
    return env


def hand_over(game, argument):
    """`trigoza ARGUMENT` with the game's folders, while the game runs: it
    gives the fight to the running copy and ends. Returns its time in seconds."""
    start = time.monotonic()
    done = subprocess.run([game.binary, argument], env=game_env(game), stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=20)
    took = time.monotonic() - start
    check(done.returncode == 0, "trigoza FILE ended with %d: %s" % (done.returncode, done.stderr.decode()))
    return took


def wait_received(game, measured_ms, sender=None):
    """The Replay window of the received fight, in front, titled with the
    sender's name, if given, and the fight's time."""
    replay = game.wait_window("^Replay — ", timeout=10)
    title = window_title(replay)
    shown = re.fullmatch(r"Replay — (%s)?(.+) ms" % (re.escape(sender + ", ") if sender else ""), title)
    check(shown and int(re.sub(r"\D", "", shown.group(2))) == int(measured_ms + 0.5),
          "the received fight's window is titled %r, its time is %.3f ms, its sender %s"
          % (title, measured_ms, sender))
    wait_until(lambda: active_window() == replay, 5, "the received fight's window to come to the front")
    return replay


def copied_link(a):
    """The link that the Replay window's Copy Fight Link puts on the clipboard,
    with the proposed name ticked; None without xclip to read the clipboard."""
    if not shutil.which("xclip"):
        return None
    a.activate_main()
    key("alt+g")
    key("r")
    replay = a.wait_window("^Replay$")
    activate(replay)
    key("alt+k")
    box = a.wait_window("^Send a Fight$")
    activate(box)
    key("alt+i")
    key("Return")
    wait_gone(box)

    def clipboard():
        done = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True, timeout=10)
        return done.stdout if done.stdout.startswith("trigoza:") else None
    link = wait_until(clipboard, 5, "the fight's link on the clipboard")
    activate(replay)
    key("Escape")
    wait_gone(replay)
    return link


def fight_of_a(folder, fight_file):
    """Player A wins a fight, copies its link and saves it; returns A's
    standoff shot, the enemy's box, the fight's seed, its measured time and
    the link copied (None when the clipboard cannot be read)."""
    trace = os.path.join(folder, "trace-a.txt")
    with Game(settings={"Settings": SLOW}, env={"TRIGOZA_TRACE": trace}) as a:
        mouse_move(960, 1075)
        a.activate_main()
        desktop = screenshot()
        field = a.fight_now()
        standoff = wait_screen(lambda shot: None if shot.diff(desktop)[1] else "no enemy yet", 10,
                               "the enemy after F2")
        box = enemy_box(desktop, standoff)
        mouse_move(*sure_hit(box))
        click()
        time.sleep(0.5)
        a.leave_fight(field, answer_prompt)
        link = copied_link(a)
        a.exit_by_menu()
        status, _, err = a.run_command_line("--save-fight", fight_file)
        check(status == 0, "--save-fight ended with %d: %s" % (status, err))
        check(os.path.getsize(fight_file) > 0, "--save-fight wrote no file")
        rows = history_rows(a)
    check([r[0] for r in rows] == ["won"], "A's history holds %s" % rows)
    return standoff, box, seeds(trace)[-1], rows[0][1], link


def duel_this_enemy(b, replay, standoff, box, seed, trace):
    """Alt+D in the received fight's window: the same enemy in the same
    place, won, then both duels side by side."""
    width = window_geometry(replay)[2]
    mouse_move(960, 1075)
    activate(replay)
    key("alt+d")
    challenge = b.wait_battlefield()
    wait_screen(lambda shot: None if differences_within(box, shot, standoff) == 0
                else "%d pixels of the enemy's place differ" % differences_within(box, shot, standoff),
                10, "the challenge's enemy in A's enemy's place")
    check(seeds(trace)[-1:] == [seed], "the challenge's seed %s is not A's %s" % (seeds(trace)[-1:], seed))
    mouse_move(*sure_hit(box))
    click()
    time.sleep(0.5)
    titles = b.leave_fight(challenge)
    check("Congratulations" not in titles, "the challenge was offered to the best times: %s" % titles)
    both = b.wait_window("^Replay$")
    check(window_geometry(both)[2] > width, "the window after the challenge (%d wide) is no wider than "
          "the one fight's (%d): not side by side" % (window_geometry(both)[2], width))
    activate(both)
    key("Escape")
    wait_gone(both)


def install_entry(folder):
    """The build installed into a prefix of its own, its desktop entry the
    handler of trigoza: links; the environment for xdg-open, or None (and
    why) when the desktop's tools are missing."""
    missing = [t for t in ("xdg-open", "xdg-mime") if not shutil.which(t)]
    if missing:
        return None, "%s missing (Debian: xdg-utils)" % ", ".join(missing)
    build = os.environ.get("TRIGOZA_BUILD") or os.path.dirname(os.path.dirname(os.environ["TRIGOZA_BIN"]))
    prefix = os.path.join(folder, "prefix")
    run("cmake", "--install", build, "--prefix", prefix, timeout=120)
    share = os.path.join(prefix, "share")
    check(os.path.exists(os.path.join(share, "applications", ENTRY)), "no %s installed" % ENTRY)
    return share, None


def open_link(b, share, link):
    """Opens the link with xdg-open as a desktop without its own opener does:
    through the desktop entry that handles the link's scheme."""
    env = game_env(b, XDG_DATA_DIRS=share + ":/usr/local/share:/usr/share")
    for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                 "BROWSER"):
        env.pop(name, None)
    subprocess.run(["xdg-mime", "default", ENTRY, "x-scheme-handler/trigoza"], env=env, check=True, timeout=20)
    handler = subprocess.run(["xdg-mime", "query", "default", "x-scheme-handler/trigoza"], env=env,
                             capture_output=True, text=True, timeout=20).stdout.strip()
    check(handler == ENTRY, "trigoza: links go to %r, not %s" % (handler, ENTRY))
    done = subprocess.run(["xdg-open", link], env=env, capture_output=True, text=True, timeout=30)
    check(done.returncode == 0, "xdg-open ended with %d: %s" % (done.returncode, done.stderr))


def damaged_file(b, fight_file, folder):
    """A byte flipped: one box, and B's history as it was."""
    with open(fight_file, "rb") as f:
        data = bytearray(f.read())
    data[len(data) // 2] ^= 0x40
    damaged = os.path.join(folder, "damaged.trigoza")
    with open(damaged, "wb") as f:
        f.write(data)
    before = history_bytes(b)
    check(before, "no history file of B's to compare")
    hand_over(b, damaged)
    box = b.wait_window("^Trigoza$", exclude=(b.main_window,))
    activate(box)
    key("Return")
    wait_gone(box)
    time.sleep(0.5)
    check([w for w in b.windows() if w != b.main_window] == [], "more than one box: %s" % b.windows())
    check(history_bytes(b) == before, "the damaged file changed B's history")
    with open(os.path.join(folder, "trigoza.log"), errors="replace") as log:
        check(damaged in log.read(), "the game's log does not name the refused file")


def main():
    folder = work_dir()
    paint_desktop(folder)
    fight_file = os.path.join(folder, "duel.trigoza")
    standoff, box, seed, measured, copied = fight_of_a(folder, fight_file)

    trace = os.path.join(folder, "trace-b.txt")
    with Game(settings={"Settings": SLOW}, env={"TRIGOZA_TRACE": trace}) as b:
        took = hand_over(b, fight_file)
        check(took < 5, "trigoza FILE took %.1f s to hand the fight over" % took)
        print("trigoza FILE handed the fight over and ended in %.2f s" % took)
        replay = wait_received(b, measured)
        duel_this_enemy(b, replay, standoff, box, seed, trace)
        rows = history_rows(b)
        check([(r[0], r[2]) for r in rows] == [("won", 1)], "B's history holds %s" % rows)

        sender, link = "Annie", copied
        if not link:
            print("the link is made of the file's bytes: no xclip to read the copied one (Debian: xclip)")
            with open(fight_file, "rb") as f:
                sender, link = None, "trigoza:" + base64.urlsafe_b64encode(f.read()).decode().rstrip("=")
        share, why = install_entry(folder)
        if share:
            open_link(b, share, link)
            print("the link (%d characters) opened through %s" % (len(link), ENTRY))
            replay = wait_received(b, measured, sender)
            key("Escape")
            wait_gone(replay)
        else:
            print("SKIP the link through the desktop entry: %s" % why)

        damaged_file(b, fight_file, folder)
        b.exit_by_menu()


if __name__ == "__main__":
    run_case(main)
