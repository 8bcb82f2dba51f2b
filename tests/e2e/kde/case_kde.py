"""The game on a KDE Plasma desktop on Wayland, run by session.sh:

    case_kde.py duel         the installed game, which KWin grants its screenshot
                             interface: a won duel over a frozen desktop that is
                             the desktop without the pointer, the desktop back
    case_kde.py no_pictures  the game from the build, which KWin refuses, in a
                             home without a Pictures folder: the KDE portal
                             refuses too, the fight has a plain background and a
                             message after it names the missing folder (read
                             through the accessibility bus)

A real Plasma 6 session composites with OpenGL on the GPU and offers
org.kde.KWin.ScreenShot2, which both the game and the KDE portal's back end
use. Plasma 6's headless KWin without a DRM render node composites with
QPainter and offers no screenshots (nor screencasts) at all: the game is
refused by KWin and by the portal alike, and the test cannot see the screen.
There (KWIN_SCREENSHOT2 says why) the duel is skipped, and no_pictures checks
everything but the pictures.
"""

import contextlib
import os
import sys
import time

from a11y import shown_texts
from kde_e2e import FakeInput, KdeGame, kwin_screenshot
from trigoza_e2e import Shot, box_size, check, enemy_box, run_named_case, sure_hit, wait_until, work_dir

# Attack frames 2 s apart: time enough to aim and shoot before the enemy fires.
SLOW = {"First Run": "False", "Animation Speed": "2000,50"}
PARK = (780, 580)  # where the pointer rests, away from every window of the game
FRAME = (40, 70)


def enemy_on(background):
    """A screen judge for wait_until: the screen when it differs from
    background(screen) within one enemy frame."""
    def judge():
        shot = kwin_screenshot()
        _, box = shot.diff(background(shot))
        return shot if box and box_size(box) <= FRAME else None
    return judge


def plain(shot):
    """A screen all of the colour of shot's top-left pixel."""
    return Shot(bytes(shot.pixel(0, 0)) * (shot.width * shot.height), shot.width, shot.height)


def captures(game):
    return [round(e[2]) for e in game.events("captured")]


def kwin_takes_pictures():
    return os.environ.get("KWIN_SCREENSHOT2") == "1"


def duel():
    if not kwin_takes_pictures():
        print("SKIP: %s: no picture of the desktop to play over or to find the enemy in"
              % os.environ.get("KWIN_SCREENSHOT2"))
        sys.exit(77)
    installed = os.environ["TRIGOZA_INSTALLED"]
    with KdeGame(binary=installed, settings={"Settings": SLOW}) as game, \
            contextlib.closing(FakeInput()) as keys:
        keys.move(*PARK)
        game.focus(game.main_window)
        time.sleep(0.5)
        desktop = kwin_screenshot()
        desktop.save(os.path.join(work_dir(), "desktop.png"))

        game.fight_now(keys)
        # A pointer in the frozen desktop would differ from this picture at PARK.
        standoff = wait_until(enemy_on(lambda _: desktop), 10, "the enemy alone on the frozen desktop")
        standoff.save(os.path.join(work_dir(), "fight.png"))
        print("capture through KWin: %s ms" % captures(game))
        box = enemy_box(desktop, standoff)
        keys.move(*sure_hit(box))
        keys.click()
        wait_until(lambda: game.events("hit"), 5, "the shot on the hit box to hit")
        wait_until(lambda: len(game.events("die")) == 6, 5, "the six death frames")

        titles = game.leave_fight(keys)
        check(titles == ["Congratulations", "Best Times"],
              "a first win showed %s, not the prompt and then the Best Times window" % titles)
        score = float(game.read_settings()["Scores"]["Score1"])
        check(0 < score < 5000, "the winning time %s is no reaction time" % score)

        keys.move(*PARK)
        wait_until(lambda: kwin_screenshot().diff(desktop)[1] is None, 5, "the desktop as it was before the fight")
        shots = [f for _, _, files in os.walk(os.environ["HOME"]) for f in files
                 if f.lower().endswith((".png", ".jpg", ".jpeg"))]
        check(not shots, "a picture was left in the home folder: %s" % shots)


def no_pictures():
    pictures = os.path.join(os.environ["HOME"], "Pictures")
    with KdeGame(settings={"Settings": {"First Run": "False"}},
                 env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as game, \
            contextlib.closing(FakeInput()) as keys:
        keys.move(*PARK)
        game.focus(game.main_window)
        time.sleep(0.5)
        check(not os.path.exists(pictures), "the home has a Pictures folder")
        desktop = kwin_screenshot() if kwin_takes_pictures() else None
        game.fight_now(keys)
        if desktop:
            field = wait_until(enemy_on(plain), 15, "the enemy alone on a plain battlefield")
            check(field.pixel(0, 0) != desktop.pixel(0, 0), "the plain battlefield has the desktop's colour")
        else:
            print("the battlefield not looked at: %s" % os.environ.get("KWIN_SCREENSHOT2"))
        print("refused capture (KWin, then the KDE portal): %s ms" % captures(game))
        texts = []

        def read(title):  # each box's texts, before Enter closes it
            texts.append(" ".join(shown_texts(game.process.pid)))
        titles = game.leave_fight(keys, on_window=read)
        print("the boxes said: %s" % texts)
        check(any("Pictures" in t and pictures in t for t in texts),
              "no box after the fight names the missing folder %s: %s" % (pictures, texts))
        check(titles == ["Trigoza", "Trigoza"],
              "leaving the first fight showed %s, not the cowardice box and why the desktop was not "
              "captured" % titles)


def main():
    run_named_case({"duel": duel, "no_pictures": no_pictures}, __doc__)


if __name__ == "__main__":
    main()
