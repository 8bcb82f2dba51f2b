"""A best time won while the settings' folder is on a full disk: the game says
so in a box of its own in place of the Best Times window, keeps the time while
it runs, and writes it at exit once there is room again. Needs root to mount
a small file system; skips elsewhere."""

import os
import subprocess
import sys
import time

from trigoza_e2e import (Game, check, click, key, mouse_move, paint_desktop, run_case, sure_hit,
                         type_text, work_dir)

SKIPPED = 77


def mount_small_disk(folder):
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", folder], check=True)


def fill(folder):
    filler = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        while os.write(filler, b"x" * 4096) > 0:
            pass
    except OSError:
        pass
    finally:
        os.close(filler)


def main():
    paint_desktop(work_dir())
    disk = os.path.join(work_dir(), "small-disk")
    mount_small_disk(disk)
    try:
        slow = {"First Run": "False", "Animation Speed": "2000,50", "Difficulty": "Beginner"}
        game = Game()
        game.config_home = disk
        game.write_settings({"Settings": slow})
        with game:
            fill(disk)
            field, box = game.start_duel()
            mouse_move(*sure_hit(box))
            click()
            time.sleep(0.5)

            def answer(wid, title):
                if title == "Congratulations":
                    key("ctrl+a")
                    type_text("Annie")
                key("Return")
            titles = game.leave_fight(field, answer)
            check(titles == ["Congratulations", "Trigoza"],
                  "after the won fight came %s, not the name prompt and the box of a failed save" % titles)
            check("Annie" not in open(game.settings_path).read(), "the best time was written to a full disk")
            os.remove(os.path.join(disk, "filler"))
            game.exit_by_menu()
        scores = game.read_settings()["Scores"]
        check(scores["Name1"] == "Annie" and float(scores["Score1"]) < 999999,
              "the best time kept for the run was not written at exit: %s" % scores)
    finally:
        subprocess.run(["umount", "-l", disk], check=False)


if __name__ == "__main__":
    if os.geteuid() != 0:
        print("SKIP: mounting a small file system needs root")
        sys.exit(SKIPPED)
    run_case(main)
