"""Drives the real Trigoza program as a Wayland client on the headless KWin
that session.sh starts: windows through KWin scripts, screenshots through
KWin's ScreenShot2 (without the pointer), the pointer and the keyboard through
KWin's fake input. The program runs as WaylandGame does on sway."""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "wayland"))
from kwin_input import FakeInput  # noqa: E402
from kwin_shot import KWinScripts, caption, kwin_screenshot  # noqa: E402
from wayland_e2e import E2EFailure, WaylandGame, wait_until  # noqa: E402
from trigoza_e2e import stop_process  # noqa: E402

OUTPUT = (0, 0, 800, 600)


class KdeGame(WaylandGame):
    """The program on KWin; binary is the installed one or the build's."""

    def __init__(self, binary=None, **kwargs):
        super().__init__(**kwargs)
        if binary:
            self.binary = binary
        self.kwin = KWinScripts(os.path.join(os.environ["WORK"], "kwin.log"), self.folder)

    def __enter__(self):
        try:
            return super().__enter__()
        except E2EFailure:  # no main window: the program is ended all the same
            self.__exit__(E2EFailure)
            raise

    def __exit__(self, kind=None, *exc):
        if kind is not None:
            try:
                kwin_screenshot().save(os.path.join(self.folder, "failure.png"))
            except Exception:
                pass
        if self.process:
            stop_process(self.process)
        self.log.close()
        return False

    def windows(self):
        self.check_running()
        return [dict(w, name=caption(w)) for w in self.kwin.windows(self.process.pid)]

    def _window(self, wanted):
        return next((w for w in self.windows() if wanted(w)), None)

    def focus(self, window):
        self.kwin.activate(window["id"])
        time.sleep(0.2)

    def fight_now(self, keys):
        """Focuses the main window and presses F2 until the battlefield covers
        the output in the full-screen state. Returns its window."""
        fights = len(self.events("shown"))
        for attempt in range(3):
            self.focus(self.main_window)
            keys.key("F2")
            try:
                wait_until(lambda: len(self.events("shown")) > fights, 10, "the battlefield after F2")
                break
            except E2EFailure:
                if attempt == 2:
                    raise
        return wait_until(lambda: self._window(lambda w: w["fullscreen"] and tuple(w["rect"]) == OUTPUT), 5,
                          "the battlefield to cover the output in the full-screen state")

    def leave_fight(self, keys, timeout=15, on_window=None):
        """Presses Escape on the battlefield and Enter on each box that comes up
        (after on_window(title), when given), until only the main window is
        left. The boxes over the battlefield open inside it (the trace names
        each); a box after it is a window of its own. Returns the titles in
        order."""
        known = {w["id"] for w in self.windows()}
        seen = [len(self.events("box"))]
        titles = []
        keys.key("Escape")

        def answer(title):
            titles.append(title)
            time.sleep(0.3)
            if on_window:
                on_window(title)
            keys.key("Return")

        def settled():
            boxes = self.events("box")
            if len(boxes) > seen[0]:
                seen[0] += 1
                answer(boxes[seen[0] - 1][2].replace("_", " "))
                return False
            current = self.windows()
            for window in current:
                if window["id"] not in known:
                    known.add(window["id"])
                    self.focus(window)
                    answer(window["name"])
                    return False
            return len(current) == 1 and current[0]["id"] == self.main_window["id"]
        wait_until(settled, timeout, "the battlefield and its messages to close", interval=0.3)
        return titles

__all__ = ["FakeInput", "KdeGame", "kwin_screenshot"]
