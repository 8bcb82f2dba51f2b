#!/usr/bin/env python3
"""Prints the one table of ./bench.sh: the micro-benchmarks (Google Benchmark's
JSON) and the end-to-end figures (trigoza_latency's JSON), each with its median,
its spread and its target.

    report.py MICRO.json LATENCY.json [HISTORY.json] [--wayland WAYLAND.json]
              [--desktop NAME=FIGURES.json ...]

The Wayland figures are left out, saying why, when WAYLAND.json is missing
(they need root).

Exits with 1 when a figure could not be measured, 0 otherwise (a missed target
is shown in the table, not in the status)."""

import argparse
import json
import os
import platform
import statistics
import sys


def micro_figures(path):
    """{benchmark name: [real time per repetition, in microseconds]}"""
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        runs.setdefault(b["run_name"], []).append(b["real_time"] * scale[b["time_unit"]])
    return runs, data.get("context", {})


def latency_figures(path):
    with open(path) as f:
        return {fig["key"]: fig for fig in json.load(f)["figures"]}


def number(value, unit):
    """value in unit ("us", "ms", "MB"), shown with three significant digits."""
    if value is None:
        return "n/a"
    if unit == "us" and value >= 1000:
        value, unit = value / 1000, "ms"
    digits = 2 if abs(value) < 10 else (1 if abs(value) < 100 else 0)
    return "%.*f %s" % (digits, value, "µs" if unit == "us" else unit)


class Table:
    def __init__(self):
        self.rows = []
        self.missing = []

    def add(self, label, median, spread, target, ok):
        verdict = "" if ok is None else ("ok" if ok else "**MISS**")
        self.rows.append((label, median, spread, target, verdict))

    def micro(self, runs, name, label, target_us=None):
        times = runs.get(name)
        if not times:
            self.missing.append(label)
            self.add(label, "not measured", "", "", False if target_us else None)
            return
        median = statistics.median(times)
        spread = "%s – %s" % (number(min(times), "us"), number(max(times), "us"))
        target = ("≤ %g ms" % (target_us / 1000) if target_us >= 1000 else "≤ %g µs" % target_us) if target_us else ""
        self.add(label, number(median, "us"), spread, target, median <= target_us if target_us else None)

    def latency(self, figs, key, label, target=None, judge=None, stat="median"):
        fig = figs.get(key)
        if not fig or not fig["n"]:
            self.missing.append(label)
            self.add(label, "not measured", "", target or "", False if judge else None)
            return
        value = fig[stat]
        spread = "%s – %s (p5–p95, n=%d)" % (number(fig["p5"], fig["unit"]), number(fig["p95"], fig["unit"]), fig["n"])
        shown = number(value, fig["unit"]) + ("" if stat == "median" else " (%s)" % stat)
        self.add(label + (" — " + fig["note"].strip() if fig["note"].strip() else ""), shown, spread,
                 target or "", judge(fig) if judge else None)

    def print(self):
        print("| Figure | Median | Spread | Target | |")
        print("|---|---|---|---|---|")
        for row in self.rows:
            print("| %s | %s | %s | %s | %s |" % row)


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


def wayland_rows(t, path):
    if not path or not os.path.exists(path):
        t.add("Wayland figures", "not measured (they need root)", "", "", None)
        return
    figs = latency_figures(path)
    portal = figs.get("wayland_portal_ms") or {}
    t.latency(figs, "wayland_f2_ms", "Wayland: F2 → enemy on screen, frozen desktop through the portal",
              "portal's time + ≤ 17 ms median",
              lambda f: bool(portal.get("n")) and f["median"] <= portal["median"] + 17)
    t.latency(figs, "wayland_portal_ms", "Wayland: the screenshot portal's own time, while grim watches (trace)")
    t.latency(figs, "wayland_game_ms", "Wayland: fight start → battlefield shown, portal included (trace)")
    t.latency(figs, "wayland_f2_plain_ms", "Wayland: F2 → enemy on screen with Clear Screen (no portal)")


def desktop_rows(t, desktops):
    """The figures of the other desktops (GNOME, KDE, X11 window managers), as
    their scripts name them; a desktop that could not be started says so."""
    for entry in desktops:
        name, _, path = entry.partition("=")
        if not os.path.exists(path):
            t.add("%s figures" % name, "not measured (the desktop needs root and its packages)", "", "", None)
            continue
        for key, fig in latency_figures(path).items():
            t.latency({key: fig}, key, fig["label"].replace("->", "→"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("micro")
    parser.add_argument("latency")
    parser.add_argument("more", nargs="*", help="further micro-benchmark results (history, replay)")
    parser.add_argument("--wayland")
    parser.add_argument("--desktop", action="append", default=[], metavar="NAME=FIGURES.json")
    args = parser.parse_args()
    runs, context = micro_figures(args.micro)
    for path in args.more:
        runs.update(micro_figures(path)[0])
    figs = latency_figures(args.latency)
    t = Table()

    later = figs.get("f2_later_ms") or {}
    t.latency(figs, "f2_ms", "F2 → battlefield with the enemy on screen, every fight", "≤ 17 ms p95",
              lambda f: f["p95"] <= 17, stat="p95")
    t.latency(figs, "f2_first_ms", "F2 → enemy on screen, first fight after start-up",
              "≤ 1.5 × later median", lambda f: bool(later.get("n")) and f["median"] <= 1.5 * later["median"])
    t.latency(figs, "f2_later_ms", "F2 → enemy on screen, later fights")
    t.latency(figs, "fires_ms", "draw → the enemy fires, default settings (trace)", "330 ms ± 2 ms p5–p95",
              lambda f: abs(f["p5"] - 330) <= 2 and abs(f["p95"] - 330) <= 2)
    t.latency(figs, "attack_ms", "first mouse move → first attack frame changed on screen (two ticks)")
    t.latency(figs, "death_ms", "click on the hit box → first death frame on screen, less one tick (55 ms)",
              "≤ 3 ms median", lambda f: f["median"] <= 3)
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
    t.micro(runs, "BM_AttackTick/1920x1080", "attack tick, drawing only (40x70 frame)", 10)
    t.micro(runs, "BM_DieTick", "death tick, drawing only", 10)
    t.micro(runs, "BM_AttackTick/3840x2160_at_2x", "attack tick on a 2x high-DPI screen")
    t.micro(runs, "BM_Shot/miss", "shot: hole, recoil, hit test (miss)")
    t.micro(runs, "BM_Shot/hit/iterations:2000", "shot that hits (starts the death timer)")
    t.micro(runs, "BM_BloodOverlay", "blood overlay, 1920x1080", 1000)
    t.micro(runs, "BM_ScrambleTick", "scramble tick, 1920x1080", 1000)
    t.micro(runs, "BM_FightStart/1920x1080/iterations:200", "fight start: capture copy, save-under, first frame, 1920x1080")
    t.micro(runs, "BM_FightStart/3840x2160/iterations:100", "fight start: capture copy, save-under, first frame, 3840x2160")
    t.micro(runs, "BM_LoadTheme", "LoadTheme, default theme")
    t.micro(runs, "BM_AddFight", "history: writing one fight's row", 2000)
    t.micro(runs, "BM_LoadAndCompute", "history: reading 10,000 fights and their statistics")
    t.micro(runs, "BM_OpenStatisticsDialog", "history: opening the Statistics window over 10,000 fights", 150000)
    t.micro(runs, "BM_ChangeFilter", "history: one change of the Statistics window's filter")
    t.micro(runs, "BM_ExportHistory", "history: exporting 10,000 fights as CSV")
    t.micro(runs, "BM_RecordMove", "replay: recording one pointer move", 1)
    t.micro(runs, "BM_RecordingOf3sDuel", "replay: encoding a 3-second duel, 1000 Hz mouse (size: see replay.txt)")
    t.micro(runs, "BM_ReplayTenSecondFight", "replay: a 10-second fight run again once through", 5000)
    t.micro(runs, "BM_ReplayFrameOfTenSecondFight", "replay: the picture at the end of a 10-second fight, 1920x1080")
    t.micro(runs, "BM_OpenReplayWindow", "replay: opening the Replay window on a 10-second fight, first picture drawn", 100000)
    t.latency(figs, "startup_ms", "start-up: process start → main window drawn", "≤ 100 ms median",
              lambda f: f["median"] <= 100)
    t.latency(figs, "rss_mb", "resident memory after start-up (VmRSS)", "≤ 56 MB",
              lambda f: f["median"] <= 56)
    wayland_rows(t, args.wayland)
    desktop_rows(t, args.desktop)

    print("Machine: " + machine(context))
    print()
    t.print()
    if t.missing:
        print("\nNot measured: " + "; ".join(t.missing), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
