"""Every window on a laptop's screen. On X servers of 1366x768 and 1280x720,
each with openbox and a panel that keeps a strip along the bottom edge, the
boxes at the end of a fight (cowardice, a best time's name prompt and the
table, a result, a taunt) and the windows that the menus open (Options, Best
Times, Statistics, Replay, Help, About) open wholly inside the work area, their
frames included, in English and in German, and none is smaller than its
contents need, so that every button in it shows."""

import os
import re
import subprocess
import sys
import time

from trigoza_e2e import (E2EFailure, Game, activate, check, click, enemy_box, key, mouse_move, outer_rect,
                         run, run_case, screen_size, screenshot, sure_hit, translations, type_text, wait_gone,
                         wait_screen, wait_until, window_geometry, work_dir)

HERE = os.path.dirname(os.path.abspath(__file__))
SCREENS = [(1366, 768), (1280, 720)]
LANGUAGES = ["en", "de"]
PANEL_HEIGHT = 36
# Slow enough to aim and to wait a second before the shot: the enemy fires
# 3 s after the draw.
SETTINGS = {"First Run": "False", "Sound Effects": "False", "Animation Speed": "500,50"}
# Four times that no fight beats: the fifth rank goes to the first win, and
# a slower win after it is only rated.
SCORES = {k: v for rank in range(1, 5) for k, v in (("Name%d" % rank, "Ace"), ("Score%d" % rank, "1"))}

# (menu, command, the window's title) as (translation context, English text).
MENU_WINDOWS = [
    ("&Game", "&Options...", ("OptionsDialog", "Trigoza Options")),
    ("&Game", "&Best Times...", ("BestTimes", "Best Times")),
    ("&Game", "&Statistics...", ("StatisticsDialog", "Statistics")),
    ("&Game", "&Replay Last Fight", ("ReplayWindow", "Replay")),
    ("&Help", "&Help Topics", ("HelpWindow", "Trigoza Help")),
    ("&Help", "&About Trigoza", ("AboutDialog", "About Trigoza")),
]


class SmallDesktop:
    """An X server of its own at width x height with openbox and, when
    python3-xlib is there, a panel along the bottom edge; DISPLAY points to it
    inside the with block."""

    def __init__(self, width, height, folder):
        self.size, self.folder, self.processes = (width, height), folder, []

    def __enter__(self):
        self.saved_display = os.environ.get("DISPLAY")
        try:
            self._start_x()
            openbox = self._start("openbox", ["openbox", "--sm-disable"],
                                  env=dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.folder, "openbox-config"),
                                           XDG_CACHE_HOME=os.path.join(self.folder, "openbox-cache")))
            self._wait_up(openbox, "openbox", lambda: "window id" in run(
                "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check_status=False))
            self._start_panel()
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        if self.saved_display is not None:
            os.environ["DISPLAY"] = self.saved_display
        return False

    def _start(self, name, args, env=None):
        log = open(os.path.join(self.folder, name + ".log"), "wb")
        self.processes.append(subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                               stderr=subprocess.STDOUT))
        log.close()
        return self.processes[-1]

    def _start_x(self):
        # A number that no X server uses: the other tests' server may lie in
        # a folder that this one does not see, but not in another network.
        with open("/proc/net/unix") as sockets:
            listening = sockets.read()
        number = next(n for n in range(400, 1000) if not os.path.exists("/tmp/.X11-unix/X%d" % n)
                      and "@/tmp/.X11-unix/X%d\n" % n not in listening)
        # Without -noreset the server starts afresh when its last client, the
        # probe below, leaves, and refuses the next one meanwhile.
        server = self._start("xvfb", ["Xvfb", ":%d" % number, "-screen", "0", "%dx%dx24" % self.size,
                                      "-dpi", "96", "-nolisten", "tcp", "-noreset"])
        os.environ["DISPLAY"] = ":%d" % number
        self._wait_up(server, "xvfb", lambda: run("xdpyinfo", check_status=False))

    def _wait_up(self, process, name, ready):
        def up():
            check(process.poll() is None, "%s ended: %s" % (name, self._log(name)))
            return ready()
        wait_until(up, 20, name)

    def _log(self, name):
        with open(os.path.join(self.folder, name + ".log"), errors="replace") as log:
            return log.read().strip()[-2000:]

    def _start_panel(self):
        python = next((p for p in (sys.executable, "/usr/bin/python3")
                       if subprocess.run([p, "-c", "import Xlib"], capture_output=True).returncode == 0), None)
        if python is None:
            print("note: python3-xlib is missing: no panel")
            return
        self._start("panel", [python, "-B", os.path.join(HERE, "x11wm", "x11clients.py"), "dock",
                              str(PANEL_HEIGHT)])
        width, height = self.size
        wait_until(lambda: work_area() == (0, 0, width, height - PANEL_HEIGHT), 10, "the panel's strip")


def work_area():
    """(x, y, width, height) of the screen without its panels."""
    numbers = re.findall(r"\d+", run("xprop", "-root", "_NET_WORKAREA").split("=", 1)[-1])
    return tuple(int(n) for n in numbers[:4])


def minimum_size(wid):
    """The smallest size the program lets the window have, (0, 0) for none."""
    hints = run("xprop", "-id", str(wid), "WM_NORMAL_HINTS", check_status=False)
    found = re.search(r"minimum size: (\d+) by (\d+)", hints)
    return (int(found.group(1)), int(found.group(2))) if found else (0, 0)


def check_on_screen(wid, what):
    """The window opens inside the work area, frame and all, at least as large
    as its contents need. A window is fitted again once the window manager
    has framed it: its place may change for a moment."""
    area = work_area()
    last = []

    def fits():
        x, y, w, h = last[:] = outer_rect(wid)
        return x >= area[0] and y >= area[1] and x + w <= area[0] + area[2] and y + h <= area[1] + area[3]
    try:
        wait_until(fits, 3, "%s inside the work area" % what)
    except E2EFailure:
        raise E2EFailure("%s: with its frame at %s, not inside the work area %s" % (what, tuple(last), area))
    client = window_geometry(wid)[2:]
    need = minimum_size(wid)
    check(client[0] >= need[0] and client[1] >= need[1],
          "%s: %dx%d, smaller than the %dx%d its contents need" % (what, client[0], client[1], need[0], need[1]))


class Player:
    """Plays the fights and opens the windows of one game in one language."""

    def __init__(self, game, language, texts):
        self.game, self.language, self.texts = game, language, texts
        self.seen = []  # the titles checked

    def say(self, context, text):
        return self.texts.get((context, text)) or text

    def check_window(self, wid, title):
        check_on_screen(wid, "%s in %s" % (title, self.language))
        self.seen.append(title)

    def duel(self):
        """F2 with the mouse resting at the bottom; returns the battlefield and
        the enemy's place."""
        width, height = screen_size()
        mouse_move(width // 2, height - 1)
        self.game.activate_main()
        desktop = screenshot()
        field = self.game.fight_now()
        standoff = wait_screen(lambda shot: None if shot.diff(desktop)[1] else "no enemy yet", 10,
                               "the enemy after F2")
        return field, enemy_box(desktop, standoff)

    def leave(self, field, expected, name=None):
        """Escape; checks each box that comes, types name into the name prompt,
        and answers each with Enter."""
        prompt = self.say("BestTimes", "Congratulations")

        def answer(wid, title):
            self.check_window(wid, title)
            if title == prompt:
                key("ctrl+a")
                type_text(name)
            key("Return")
        titles = self.game.leave_fight(field, answer)
        check(titles == expected, "%s: leaving the fight showed %s, not %s" % (self.language, titles, expected))

    def fights(self, trace):
        field, _ = self.duel()
        self.leave(field, ["Trigoza"])  # cowardice

        field, box = self.duel()
        mouse_move(*sure_hit(box))
        click()
        time.sleep(0.4)  # the death frames
        self.leave(field, [self.say("BestTimes", "Congratulations"), self.say("BestTimes", "Best Times")],
                   name="Quick")

        field, box = self.duel()
        draw_beside(box)
        time.sleep(1.0)
        mouse_move(*sure_hit(box))
        click()
        time.sleep(0.4)
        self.leave(field, [self.say("Results", "Results")])  # slower than the five best

        fired = len(fired_lines(trace))
        field, box = self.duel()
        draw_beside(box)
        wait_until(lambda: len(fired_lines(trace)) > fired, 10, "the enemy's shot")
        self.leave(field, ["Trigoza"])  # the taunt

    def menu_windows(self):
        for menu, command, (context, title) in MENU_WINDOWS:
            shown = self.say(context, title)
            self.game.activate_main()
            key("alt+" + access_key(self.say("MainWindow", menu)))
            key(access_key(self.say("MainWindow", command)))
            wid = self.game.wait_window("^%s$" % re.escape(shown))
            self.check_window(wid, shown)
            activate(wid)
            key("Escape")
            wait_gone(wid)


def draw_beside(box):
    """The draw: a move to a place beside the enemy."""
    mouse_move(box[0] - 60 if box[0] > 60 else box[2] + 60, box[1])


def access_key(caption):
    return caption[caption.index("&") + 1].lower()


def fired_lines(trace):
    if not os.path.exists(trace):
        return []
    with open(trace) as lines:
        return [line for line in lines if line.startswith("fires ")]


def play_on(size, language):
    folder = os.path.join(work_dir(), "%dx%d-%s" % (size + (language,)))
    os.makedirs(folder)
    trace = os.path.join(folder, "trace.txt")
    env = {"LANGUAGE": language, "TRIGOZA_TRACE": trace}
    texts = translations(language) if language != "en" else {}
    with Game(settings={"Settings": SETTINGS, "Scores": SCORES}, folder=folder, env=env) as game:
        player = Player(game, language, texts)
        player.check_window(game.main_window, "the main window")
        player.fights(trace)
        player.menu_windows()
    return player.seen


def main():
    for width, height in SCREENS:
        folder = os.path.join(work_dir(), "desktop-%dx%d" % (width, height))
        os.makedirs(folder)
        with SmallDesktop(width, height, folder):
            for language in LANGUAGES:
                started = time.monotonic()
                seen = play_on((width, height), language)
                print("%dx%d, %s: %d windows in %.1f s: %s" % (width, height, language, len(seen),
                                                              time.monotonic() - started, ", ".join(seen)))


if __name__ == "__main__":
    run_case(main)
