"""The program as installed (cmake --install, or the Debian package unpacked),
started from $TRIGOZA_BIN without TRIGOZA_APPDIR: it finds its theme and help
in ../share/trigoza, and its translations there too (LANGUAGE=de). The first start records its own folder as "Path"; a fight
and Exit work; a strip in the player's data folder ($XDG_DATA_HOME/Trigoza),
named in [Data], is the enemy the battlefield shows."""

import os
import struct
import time

from trigoza_e2e import (FRAME_H, FRAME_W, Game, box_size, check, differs_within_one_frame, run_case,
                         screenshot, translations, wait_screen, work_dir)

MARK = (255, 0, 255)  # the colour of the player's enemy


def write_strip(path, frames, colour):
    """A strip of frames in one colour, each fully opaque: the image rows in
    the colour above a black mask, as a 24-bit bitmap."""
    width, height = frames * (FRAME_W + 1) + 1, 2 * FRAME_H + 1
    row_size = (width * 3 + 3) & ~3
    blue_green_red = bytes((colour[2], colour[1], colour[0]))
    rows = []
    for y in range(height - 1, -1, -1):  # a bitmap stores its bottom row first
        pixel = blue_green_red if y < FRAME_H else b"\0\0\0"
        rows.append((pixel * width).ljust(row_size, b"\0"))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def only_main_window(game):
    """No message (such as a theme warning) beside the main window."""
    time.sleep(1)
    check(game.windows() == [game.main_window],
          "windows beside the main window at start-up: %s" % game.windows())


def check_player_enemy(desktop, shot):
    """The one frame on the desktop is all in the player's strip's colour."""
    _, box = shot.diff(desktop)
    check(box_size(box) == (FRAME_W, FRAME_H),
          "the enemy covers %s, not one %dx%d frame" % (box_size(box), FRAME_W, FRAME_H))
    other = [(x, y) for y in range(box[1], box[3] + 1) for x in range(box[0], box[2] + 1)
             if shot.pixel(x, y) != MARK]
    check(not other, "the enemy at %s is not the player's strip: %d pixels differ, the first at %s"
          % (box[:2], len(other), other[:1]))


def main():
    binary = os.environ["TRIGOZA_BIN"]
    os.environ.pop("TRIGOZA_APPDIR", None)
    data_home = os.path.join(work_dir(), "data")
    env = {"XDG_DATA_HOME": data_home}

    with Game(env=env) as game:  # the first start
        only_main_window(game)
        game.exit_by_menu()
        stored = game.read_settings().get("Settings", {})
        check(stored.get("First Run") == "False", "First Run after the first start: %r"
              % stored.get("First Run"))
        folder = os.path.dirname(os.path.realpath(binary))
        check(stored.get("Path") == folder, "Path %r, not the program's folder %r"
              % (stored.get("Path"), folder))

        status, out, _ = game.run_command_line("--help", env={"LANGUAGE": "de"})
        description = translations("de")[("CommandLine", "A quick-draw reflex game on your own desktop.")]
        check(status == 0 and description in out and "Usage:" not in out,
              "the installed game's --help with LANGUAGE=de printed:\n%s" % out)

        game.start()
        field = game.fight_now()
        game.leave_fight(field)
        game.exit_by_menu()

    os.makedirs(os.path.join(data_home, "Trigoza", "mine"))
    write_strip(os.path.join(data_home, "Trigoza", "mine", "attack.dib"), 7, MARK)
    settings = {"Settings": {"First Run": "False"}, "Data": {"Attack Sprites": "mine/attack.dib"}}
    with Game(settings=settings, env=env) as game:
        only_main_window(game)
        game.activate_main()
        desktop = screenshot()
        field = game.fight_now()
        shot = wait_screen(differs_within_one_frame(desktop, "the desktop"), 10, "the battlefield after F2")
        check_player_enemy(desktop, shot)
        game.leave_fight(field)
        game.exit_by_menu()


if __name__ == "__main__":
    run_case(main)
