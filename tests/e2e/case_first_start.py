"""The first start with an empty settings store: the main window opens at the
screen's top-left corner, and after Exit the store holds exactly the keys of a
first run with their defaults, nothing else. A second run writes the same
store back."""

import os

from trigoza_e2e import Game, check, outer_rect, run_case


def first_run_store(binary):
    settings = {
        "First Run": "False",
        "Path": os.path.dirname(os.path.realpath(binary)),
        "Animation Speed": "1,1",
        "Intermediate": "300",
        "Window_X": "0",
        "Window_Y": "0",
        "Custom": "1",
        "Difficulty": "Intermediate",
        # True only with an audio output: the session's null sink is one.
        "Sound Effects": "True" if os.environ.get("TRIGOZA_NULL_SINK") else "False",
        "Messages": "True",
        "Blood": "True",
        "Clear Screen": "False",
        "Aim": "False",
        "Scramble": "False",
        "Animation": "True",
        "Not During Full Screen": "True",
        "Tray Icon": "True",
        "Start With Desktop": "False",
    }
    scores = {"Name%d" % i: "Anonymous" for i in range(1, 6)}
    scores.update({"Score%d" % i: "999999" for i in range(1, 6)})
    return {"Settings": settings, "Scores": scores}


def compare(found, wanted):
    """The differences between two stores, one line each."""
    lines = []
    for section in sorted(set(found) | set(wanted)):
        have, want = found.get(section, {}), wanted.get(section, {})
        for name in sorted(set(have) | set(want)):
            if have.get(name) != want.get(name):
                lines.append("[%s] %s: stored %r, expected %r"
                             % (section, name, have.get(name), want.get(name)))
    return lines


def main():
    with Game() as game:  # no settings: the store does not exist yet
        x, y, _, _ = outer_rect(game.main_window)
        check((x, y) == (0, 0), "the first start put the main window at %d,%d, not 0,0" % (x, y))
        game.exit_by_menu()
        wanted = first_run_store(game.binary)
        differences = compare(game.read_settings(), wanted)
        check(not differences, "the store after a first run:\n" + "\n".join(differences))

        game.start()
        game.exit_by_menu()
        differences = compare(game.read_settings(), wanted)
        check(not differences, "the store after a second run:\n" + "\n".join(differences))


if __name__ == "__main__":
    run_case(main)
