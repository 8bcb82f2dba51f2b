"""Help and About from the keyboard: F1 opens the help window and the window
manager's close command closes it; Help > About Trigoza opens the About box,
which Enter and Escape close. Each opens again after it was closed, and the
program runs on."""

from trigoza_e2e import Game, activate, key, run_case, wait_gone


def open_help(game):
    game.activate_main()
    key("F1")
    wid = game.wait_window("^Trigoza Help$")
    activate(wid)
    return wid


def open_about(game):
    game.activate_main()
    key("alt+h")
    key("a")
    wid = game.wait_window("^About Trigoza$")
    activate(wid)
    return wid


def main():
    with Game(settings={"Settings": {"First Run": "False"}}) as game:
        key_closes = [(open_help, "alt+F4"), (open_about, "Return"),
                      (open_about, "Escape"), (open_help, "alt+F4")]
        for open_window, closing in key_closes:
            wid = open_window(game)
            key(closing)
            wait_gone(wid, timeout=5)
            game.check_running()
        game.exit_by_menu()


if __name__ == "__main__":
    run_case(main)
