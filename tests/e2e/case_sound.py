"""Sound on the session's null output: with "Sound Effects" on, the enemy's
arrival is heard, and so are its shot and the player's death after the draw;
with it off, a whole fight plays nothing."""

import time

from trigoza_e2e import Game, SoundRecorder, check, mouse_move, run_case

# Well above the noise of a silent sink (0), well below a normalised effect.
AUDIBLE = 1000


def fight(game, arrival, draw):
    """F2, then the draw: at 1 ms a frame the enemy fires and kills at once.
    The two recorders hear the two stages. The arrival gets a generous window:
    the sound server may take a moment to open the first stream of a fresh
    program on a busy machine."""
    mouse_move(960, 1075)
    with arrival:
        field = game.fight_now()
        time.sleep(1.5)
    with draw:
        mouse_move(950, 1070)
        time.sleep(0.7)
    game.leave_fight(field)


def main():
    with Game(settings={"Settings": {"First Run": "False"}}) as game:
        arrival, death = SoundRecorder(), SoundRecorder()
        fight(game, arrival, death)
        check(arrival.peak() > AUDIBLE, "the enemy's arrival was not heard (peak %d)"
              % arrival.peak())
        check(death.peak() > AUDIBLE, "the enemy's shot and the player's death were not heard "
              "(peak %d)" % death.peak())

    with Game(settings={"Settings": {"First Run": "False", "Sound Effects": "False"}}) as game:
        arrival, draw = SoundRecorder(), SoundRecorder()
        fight(game, arrival, draw)
        for stage in (arrival, draw):
            check(stage.peak() == 0, "a fight with Sound Effects off played sound (peak %d)"
                  % stage.peak())


if __name__ == "__main__":
    run_case(main)
