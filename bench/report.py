#!/usr/bin/env python3
"""Prints the one table of ./bench.sh: the micro-benchmarks (Google Benchmark's
JSON) and the end-to-end figures (trigoza_latency's JSON), each with its median,
its spread and its target.

    report.py MICRO.json LATENCY.json [HISTORY.json REPLAY.json] [--wayland WAYLAND.json]
              [--desktop NAME=FIGURES.json ...]

A stage of ./bench.sh that failed leaves RESULTS.json.failed beside the results
it did not write: {"status": exit status, "log": its log}. Its rows then say
"failed: <the log's last error line> (log: <path>)"; the other rows are as
ever. The Wayland figures and a desktop's are left out, saying why, when their
file is missing and did not fail (they need root).

Exits with 1 when a figure could not be measured or a stage failed, 0 otherwise
(a missed target is shown in the table, not in the status)."""

import argparse
import json
import os
import platform
import re
import statistics
import sys

ERROR_LINE = re.compile(r"error|fail|cannot|can't|could not|timed? ?out|abort|killed|denied|not found|no such"
                        r"|missing", re.I)
# A desktop's own services warn of errors of theirs all along ("...-WARNING **:
# ... Caught PipeWire error"); those never say why a stage failed.
WARNING_LINE = re.compile(r"\bWARNING\b|\bwarning:", re.I)
# The line that ends a Python traceback: the exception and its message.
RAISED_LINE = re.compile(r"^[A-Za-z_][\w.]*(Error|Exception|Failure|Timeout|Exit)\b: ")


class Failed:
    """A stage that ended with an error: why, as its log tells, and where its log is."""

    def __init__(self, reason, log):
        self.reason, self.log = reason, log

    def __str__(self):
        return "failed: %s (log: %s)" % (self.reason, self.log)


def last_error(log, status):
    """The exception that ended a Python script; else the last line of the log
    that tells of an error and is no warning; else its last line; else the exit
    status."""
    try:
        with open(log, errors="replace") as f:
            lines = [line.strip() for line in f if line.strip()]
    except OSError:
        lines = []
    raised = [line for line in lines if RAISED_LINE.match(line)]
    errors = [line for line in lines if ERROR_LINE.search(line) and not WARNING_LINE.search(line)]
    line = (raised or errors or lines or ["exit status %s" % status])[-1]
    return line if len(line) <= 200 else line[:197] + "..."


def failure(path):
    """The Failed of the stage that was to write path, or None if it did not fail."""
    try:
        with open(path + ".failed") as f:
            stage = json.load(f)
    except OSError:
        return None
    return Failed(last_error(stage["log"], stage.get("status")), stage["log"])


# The sizes that micro-benchmarks count beside their times.
SIZE_COUNTERS = ("file_bytes", "link_chars")


def micro_figures(path):
    """{benchmark name: [real time per repetition, in microseconds],
    (benchmark name, counter): [its size per repetition]}, and the machine's
    context"""
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        runs.setdefault(b["run_name"], []).append(b["real_time"] * scale[b["time_unit"]])
        for counter in SIZE_COUNTERS:
            if counter in b:
                runs.setdefault((b["run_name"], counter), []).append(b[counter])
    return runs, data.get("context", {})


def latency_figures(path):
    with open(path) as f:
        return {fig["key"]: fig for fig in json.load(f)["figures"]}


def measured(loaded):
    """The figures of what load() gave, {} for a stage that failed or did not run."""
    return loaded if isinstance(loaded, dict) else {}


def load(path, reader):
    """What reader makes of path; a Failed when its stage failed; None when
    it is missing without a failure."""
    failed = failure(path) if path else None
    if failed:
        return failed
    if not path or not os.path.exists(path):
        return None
    return reader(path)


def number(value, unit):
    """value in unit ("us", "ms", "MB", "x" for a ratio, "/min"), shown with
    three significant digits."""
    if value is None:
        return "n/a"
    if unit == "us" and value >= 1000:
        value, unit = value / 1000, "ms"
    digits = 2 if abs(value) < 10 else (1 if abs(value) < 100 else 0)
    return "%.*f %s" % (digits, value, {"us": "µs", "x": "×"}.get(unit, unit))


def cell(text):
    return str(text).replace("|", "\\|")


class Table:
    def __init__(self):
        self.rows = []
        self.missing = []
        self.told = set()  # the failed stages whose reason a row gave already

    def add(self, label, median, spread, target, ok):
        verdict = "" if ok is None else ("ok" if ok else "**MISS**")
        self.rows.append(tuple(cell(c) for c in (label, median, spread, target, verdict)))

    def failed(self, label, failed, target=""):
        """A row of a failed stage: the first says why, the later ones refer to it."""
        self.missing.append(label)
        said = id(failed) in self.told
        self.told.add(id(failed))
        self.add(label, "failed (as above)" if said else str(failed), "", target, False if target else None)

    def micro(self, runs, name, label, target_us=None):
        target = ("≤ %g ms" % (target_us / 1000) if target_us >= 1000 else "≤ %g µs" % target_us) if target_us else ""
        if isinstance(runs, Failed):
            self.failed(label, runs, target)
            return
        times = (runs or {}).get(name)
        if not times:
            self.missing.append(label)
            self.add(label, "not measured", "", "", False if target_us else None)
            return
        median = statistics.median(times)
        spread = "%s – %s" % (number(min(times), "us"), number(max(times), "us"))
        self.add(label, number(median, "us"), spread, target, median <= target_us if target_us else None)

    def size(self, runs, name, counter, label, unit):
        """A size that a micro-benchmark counted; it has no target."""
        if isinstance(runs, Failed):
            self.failed(label, runs)
            return
        values = (runs or {}).get((name, counter))
        if not values:
            self.missing.append(label)
            self.add(label, "not measured", "", "", None)
            return
        self.add(label, "%d %s" % (statistics.median(values), unit), "", "", None)

    def latency(self, figs, key, label, target=None, judge=None, stat="median"):
        if isinstance(figs, Failed):
            self.failed(label, figs, target or "")
            return
        fig = (figs or {}).get(key)
        if not fig or not fig["n"]:
            self.missing.append(label)
            self.add(label, "not measured", "", target or "", False if judge else None)
            return
        value = fig[stat]
        spread = "%s – %s (p5–p95, n=%d)" % (number(fig["p5"], fig["unit"]), number(fig["p95"], fig["unit"]), fig["n"])
        shown = number(value, fig["unit"]) + ("" if stat == "median" else " (%s)" % stat)
        self.add(label + (" — " + fig["note"].strip() if fig["note"].strip() else ""), shown, spread,
                 target or "", judge(fig) if judge else None)

    def text(self):
        lines = ["| Figure | Median | Spread | Target | |", "|---|---|---|---|---|"]
        return "\n".join(lines + ["| %s | %s | %s | %s | %s |" % row for row in self.rows])


def machine(context):
    cpu = ""
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    load = "%.2f %.2f %.2f" % os.getloadavg()
    before = os.environ.get("BENCH_LOAD_BEFORE")
    load = ("%s before, %s after" % (before, load)) if before else load
    return "%s, %d cores (%s), load average %s, Xvfb 1920x1080x24" % (
        platform.platform(terse=True), os.cpu_count() or 0, cpu or context.get("host_name", "?"), load)


def x11_rows(t, figs):
    later = measured(figs).get("f2_later_ms") or {}
    t.latency(figs, "f2_ms", "F2 → battlefield with the enemy on screen, every fight", "≤ 17 ms p95",
              lambda f: f["p95"] <= 17, stat="p95")
    t.latency(figs, "f2_first_ms", "F2 → enemy on screen, first fight after start-up",
              "≤ 1.5 × later median", lambda f: bool(later.get("n")) and f["median"] <= 1.5 * later["median"])
    t.latency(figs, "f2_later_ms", "F2 → enemy on screen, later fights")
    t.latency(figs, "fires_ms", "draw → the enemy fires, default settings (trace)", "330 ms ± 2 ms p5–p95",
              lambda f: abs(f["p5"] - 330) <= 2 and abs(f["p95"] - 330) <= 2)
    t.latency(figs, "attack_ms", "first mouse move → first attack frame changed on screen (two ticks)")
    t.latency(figs, "death_ratio", "click on the hit box → first death frame less one tick, against a minimal "
              "window's repaint one tick after a click on the same display", "≤ 2 × median",
              lambda f: f["median"] <= 2)
    t.latency(figs, "death_ms", "click on the hit box → first death frame on screen, less one tick (55 ms)")
    t.latency(figs, "tick_repaint_ms", "click on a minimal Qt window → its repaint one tick later, less the tick")
    t.latency(figs, "repaint_ms", "click on a minimal Qt window → its repaint on screen (the display's round trip)")
    t.latency(figs, "hole_ms", "click elsewhere → its bullet hole on screen")
    t.latency(figs, "clock_stamp_error_ms",
              "reaction time measured − (release − move) by the events' own timestamps", "within 1 ms",
              lambda f: f["max"] <= 1, stat="max")
    t.latency(figs, "clock_sent_error_ms", "reaction time measured − (click sent − move sent)")
    t.latency(figs, "spacing_55_ms", "attack frame spacing at 55 ms, mean", "55 ms ± 0.1 %",
              lambda f: abs(f["mean"] - 55) <= 0.055, stat="mean")
    t.latency(figs, "spacing_55_ms", "attack frame spacing at 55 ms, p95", "≤ 56 ms",
              lambda f: f["p95"] <= 56, stat="p95")
    t.latency(figs, "spacing_1_ms", "attack frame spacing at 1 ms (runs at 55 ms), mean", "55 ms ± 0.1 %",
              lambda f: abs(f["mean"] - 55) <= 0.055, stat="mean")
    t.latency(figs, "spacing_60_ms", "attack frame spacing at 60 ms, mean", stat="mean")


def micro_rows(t, drawing, history, replay):
    t.micro(drawing, "BM_AttackTick/1920x1080", "attack tick, drawing only (40x70 frame)", 10)
    t.micro(drawing, "BM_DieTick", "death tick, drawing only", 10)
    t.micro(drawing, "BM_AttackTick/3840x2160_at_2x", "attack tick on a 2x high-DPI screen")
    t.micro(drawing, "BM_Shot/miss", "shot: hole, recoil, hit test (miss)")
    t.micro(drawing, "BM_Shot/hit/iterations:2000", "shot that hits (starts the death timer)")
    t.micro(drawing, "BM_BloodOverlay", "blood overlay, 1920x1080", 1000)
    t.micro(drawing, "BM_ScrambleTick", "scramble tick, 1920x1080", 1000)
    t.micro(drawing, "BM_FightStart/1920x1080/iterations:200",
            "fight start: capture copy, save-under, first frame, 1920x1080")
    t.micro(drawing, "BM_FightStart/3840x2160/iterations:100",
            "fight start: capture copy, save-under, first frame, 3840x2160")
    t.micro(drawing, "BM_LoadTheme", "LoadTheme, default theme")
    t.micro(history, "BM_AddFight", "history: writing one fight's row", 2000)
    t.micro(history, "BM_LoadAndCompute", "history: reading 10,000 fights and their statistics")
    t.micro(history, "BM_OpenStatisticsDialog", "history: opening the Statistics window over 10,000 fights", 150000)
    t.micro(history, "BM_ChangeFilter", "history: one change of the Statistics window's filter")
    t.micro(history, "BM_ExportHistory", "history: exporting 10,000 fights as CSV")
    t.micro(replay, "BM_RecordMove", "replay: recording one pointer move", 1)
    t.micro(replay, "BM_RecordingOf3sDuel", "replay: encoding a 3-second duel, 1000 Hz mouse (size: see replay.txt)")
    t.micro(replay, "BM_ReplayTenSecondFight", "replay: a 10-second fight run again once through", 5000)
    t.micro(replay, "BM_ReplayFrameOfTenSecondFight", "replay: the picture at the end of a 10-second fight, 1920x1080")
    t.micro(replay, "BM_OpenReplayWindow", "replay: opening the Replay window on a 10-second fight, first picture drawn",
            100000)
    t.micro(replay, "BM_OpenFightFile", "fight file: opening a received 10-second fight's file, first picture drawn",
            100000)
    t.size(replay, "BM_SendTypicalDuel", "file_bytes", "fight file: size of a typical 3-second duel's file", "bytes")
    t.size(replay, "BM_SendTypicalDuel", "link_chars", "fight file: length of the same duel's link", "characters")


def program_rows(t, figs):
    """Start-up against the minimal window, memory, and the idle game's wake-ups."""
    t.latency(figs, "startup_ratio", "start-up against a minimal Qt Widgets main window, started alternately",
              "≤ 1.3 × median", lambda f: f["median"] <= 1.3)
    t.latency(figs, "startup_ms", "start-up: process start → main window drawn")
    t.latency(figs, "startup_minimal_ms", "start-up of the minimal Qt Widgets main window with a menu bar")
    t.latency(figs, "rss_mb", "resident memory after start-up (VmRSS), 1920x1080", "≤ 56 MB",
              lambda f: f["median"] <= 56)
    t.latency(figs, "idle_wakeups_extra", "Timed Fight's watching while idle: wake-ups on − off, same minute",
              "≤ 1 /min (its countdown)", lambda f: f["median"] <= 1)
    t.latency(figs, "idle_wakeups_timed", "wake-ups of the idle game with Timed Fight on, all threads")
    t.latency(figs, "idle_wakeups_off", "wake-ups of the idle game with Timed Fight off, all threads")


def wayland_rows(t, figs):
    if figs is None:
        t.add("Wayland figures", "not measured (they need root)", "", "", None)
        return
    t.latency(figs, "wayland_beyond_portal_ms", "Wayland: F2 → enemy on screen beyond the same fight's portal time, "
              "less half a picture of the watcher", "≤ 17 ms median (one frame)", lambda f: f["median"] <= 17)
    t.latency(figs, "wayland_f2_ms", "Wayland: F2 → enemy on screen, frozen desktop through the portal")
    t.latency(figs, "wayland_portal_ms", "Wayland: the screenshot portal's own time, while grim watches (trace)")
    t.latency(figs, "wayland_game_ms", "Wayland: fight start → battlefield shown, portal included (trace)")
    t.latency(figs, "wayland_f2_plain_ms", "Wayland: F2 → enemy on screen with Clear Screen (no portal)")


def skipped(path):
    """Why a desktop's script could not measure it, as it said (the .skipped
    file beside its results); else the usual reason."""
    try:
        with open(path + ".skipped") as f:
            reason = f.read().strip()
    except OSError:
        reason = ""
    return reason or "the desktop needs root and its packages"


def desktop_rows(t, desktops):
    """The figures of the other desktops (GNOME, KDE, X11 window managers), as
    their scripts name them; a desktop that failed or could not be started
    says so."""
    for entry in desktops:
        name, _, path = entry.partition("=")
        figs = load(path, latency_figures)
        if figs is None:
            t.add("%s figures" % name, "not measured (%s)" % skipped(path), "", "", None)
        elif isinstance(figs, Failed):
            t.failed("%s figures" % name, figs)
        else:
            for key, fig in figs.items():
                t.latency({key: fig}, key, fig["label"].replace("->", "→"))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("micro")
    parser.add_argument("latency")
    parser.add_argument("more", nargs="*", help="the history and replay micro-benchmarks' results")
    parser.add_argument("--wayland")
    parser.add_argument("--desktop", action="append", default=[], metavar="NAME=FIGURES.json")
    args = parser.parse_args(argv)
    drawing, history, replay = (load(path, micro_figures) for path in ([args.micro] + args.more + [None, None])[:3])
    figs = load(args.latency, latency_figures)
    t = Table()
    x11_rows(t, figs)
    micro_rows(t, *(runs if isinstance(runs, Failed) or runs is None else runs[0]
                    for runs in (drawing, history, replay)))
    program_rows(t, figs)
    wayland_rows(t, load(args.wayland, latency_figures))
    desktop_rows(t, args.desktop)

    context = drawing[1] if isinstance(drawing, tuple) else {}
    print("Machine: " + machine(context))
    print()
    print(t.text())
    if t.missing:
        sys.stdout.flush()  # the table first, where both go to one terminal
        print("\nNot measured: " + "; ".join(t.missing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
