"""The main window: its title and size, Escape minimizes it, and Exit from the
menu or the window manager's close command ends the program."""

from trigoza_e2e import (Game, check, is_minimized, key, run_case, wait_until, window_geometry)


def escape_minimizes_and_exit_ends():
    with Game(settings={"Settings": {"First Run": "False"}}) as game:
        x, y, w, h = window_geometry(game.main_window)
        check(w >= 136, "the main window is %d pixels wide, less than 2040 twips (136 px at 96 DPI)" % w)
        game.activate_main()
        key("Escape")
        wait_until(lambda: is_minimized(game.main_window), 5, "Escape to minimize the main window")

        game.activate_main()
        check(not is_minimized(game.main_window), "the main window stays minimized")
        key("alt+g")
        key("x")
        status = game.wait_exit()
        check(status == 0, "Exit ended the program with status %d" % status)


def close_ends():
    with Game(settings={"Settings": {"First Run": "False"}}) as game:
        game.activate_main()
        key("alt+F4")  # openbox's close command: the title bar's close button
        status = game.wait_exit()
        check(status == 0, "closing the window ended the program with status %d" % status)


def main():
    escape_minimizes_and_exit_ends()
    close_ends()


if __name__ == "__main__":
    run_case(main)
