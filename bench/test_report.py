"""The table of ./bench.sh as report.py assembles it from the stages' results,
when a stage failed or did not run. Run: python3 -m unittest discover -s bench"""

import contextlib
import io
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report  # noqa: E402

GNOME_LOG = """gnome-shell: started
Traceback (most recent call last):
E2EFailure: 87523 pixels differ from the desktop within 1280x122, more than one frame
session.sh: stopping the desktop
"""

# The script's exception, then the desktop's services warning of errors of
# their own while the session ends.
TIMED_OUT_LOG = """Traceback (most recent call last):
  File "bench/gnome_latency.py", line 79, in measure
trigoza_e2e.E2ETimeout: timed out after 10.0 s waiting for the battlefield after F2
(/usr/libexec/xdg-desktop-portal:29116): xdg-desktop-portal-WARNING **: 20:48:08.108: Caught PipeWire error
dbus-daemon[28954]: Activated service 'org.gnome.Shell.Notifications' failed: No such file or directory
"""


def figure(key, median, unit="ms", label=None):
    return {"key": key, "label": label or key, "unit": unit, "n": 10, "median": median, "mean": median,
            "min": median, "max": median, "p5": median, "p95": median, "note": ""}


class Results:
    """A results folder as ./bench.sh leaves it: a file per stage, or its
    .failed record with the log beside it."""

    def __init__(self, folder):
        self.folder = folder

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, data):
        with open(self.path(name), "w") as f:
            json.dump(data, f)

    def fail(self, name, log_text, status=1):
        log = self.path(name.replace(".json", ".txt"))
        if log_text is None:
            with contextlib.suppress(FileNotFoundError):
                os.remove(log)
        else:
            with open(log, "w") as f:
                f.write(log_text)
        self.write(name + ".failed", {"status": status, "log": log})
        return log

    def standard(self):
        self.write("micro.json", {"context": {"host_name": "bench"}, "benchmarks": [
            {"run_name": "BM_DieTick", "run_type": "iteration", "real_time": 4.0, "time_unit": "us"}]})
        self.write("latency.json", {"figures": [
            figure("startup_ratio", 1.2, "x"), figure("startup_ms", 109), figure("startup_minimal_ms", 91)]})
        self.write("KDE.json", {"figures": [figure("kde_kwin_f2_ms", 40, label="KDE: F2 -> enemy on screen")]})


def run_report(results, *extra):
    argv = [results.path("micro.json"), results.path("latency.json"), *extra,
            "--desktop", "GNOME=" + results.path("GNOME.json"), "--desktop", "KDE=" + results.path("KDE.json")]
    out = io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
        status = report.main(argv)
    return status, out.getvalue()


def row(table, label):
    return next((line for line in table.splitlines() if line.startswith("| " + label)), None)


class FailedStageTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.results = Results(self.tmp.name)
        self.results.standard()

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_failed_desktop_row_says_why_and_the_rest_is_printed(self):
        cases = [
            ("the log's last error line", GNOME_LOG,
             "E2EFailure: 87523 pixels differ from the desktop within 1280x122, more than one frame"),
            ("the exception that ended the script, not what the desktop said after it", TIMED_OUT_LOG,
             "trigoza_e2e.E2ETimeout: timed out after 10.0 s waiting for the battlefield after F2"),
            ("an error line that is no warning", "gnome-shell: started\nportal-WARNING **: connection error\n"
             "session.sh: gnome-shell failed to start\nstopping\n",
             "session.sh: gnome-shell failed to start"),
            ("the last line of a log without an error line", "started\nwaiting\nstopped\n", "stopped"),
            ("the exit status without a log", None, "exit status 124"),
        ]
        for name, log_text, reason in cases:
            with self.subTest(name):
                log = self.results.fail("GNOME.json", log_text, status=124)
                status, table = run_report(self.results)
                self.assertEqual(status, 1)
                self.assertIn("| Figure | Median |", table)
                self.assertIn("| GNOME figures | failed: %s (log: %s) |" % (reason, log), table)
                self.assertIn("| KDE: F2 → enemy on screen | 40.0 ms |", table)
                self.assertIn("| start-up: process start → main window drawn | 109 ms |", table)

    def test_every_row_of_a_failed_stage_says_so_the_first_with_the_reason(self):
        os.remove(self.results.path("latency.json"))
        log = self.results.fail("latency.json", "trigoza_latency: the main window did not come\n")
        status, table = run_report(self.results)
        self.assertEqual(status, 1)
        first = row(table, "F2 → battlefield with the enemy on screen")
        self.assertIn("failed: trigoza_latency: the main window did not come (log: %s)" % log, first)
        self.assertIn("failed (as above)", row(table, "start-up against a minimal Qt Widgets main window"))
        self.assertIn("4.00 µs", row(table, "death tick, drawing only"))

    def test_a_desktop_that_did_not_run_says_what_it_needs(self):
        with open(self.results.path("KDE.json.skipped"), "w") as f:
            f.write("the headless KWin composites with QPainter and offers no org.kde.KWin.ScreenShot2\n")
        os.remove(self.results.path("KDE.json"))
        status, table = run_report(self.results)
        self.assertIn("| GNOME figures | not measured (the desktop needs root and its packages) |", table)
        self.assertIn("| KDE figures | not measured (the headless KWin composites with QPainter and offers no "
                      "org.kde.KWin.ScreenShot2) |", table)
        self.assertIn("| Wayland figures | not measured (they need root) |", table)
        self.assertNotIn("failed", table)

    def test_a_ratio_is_judged_with_the_absolute_times_beside_it(self):
        cases = [(1.2, "ok"), (1.4, "**MISS**")]
        for ratio, verdict in cases:
            with self.subTest(ratio=ratio):
                self.results.write("latency.json", {"figures": [
                    figure("startup_ratio", ratio, "x"), figure("startup_ms", 109), figure("startup_minimal_ms", 91)]})
                _, table = run_report(self.results)
                lines = table.splitlines()
                at = lines.index(row(table, "start-up against a minimal Qt Widgets main window"))
                self.assertIn("| %.2f × |" % ratio, lines[at])
                self.assertTrue(lines[at].endswith("| ≤ 1.3 × median | %s |" % verdict))
                self.assertIn("| 109 ms |", lines[at + 1])
                self.assertIn("| 91.0 ms |", lines[at + 2])

    def test_the_sizes_a_benchmark_counted_are_shown_without_a_target(self):
        self.results.write("history.json", {"benchmarks": []})
        self.results.write("replay.json", {"benchmarks": [
            {"run_name": "BM_SendTypicalDuel", "run_type": "iteration", "real_time": 9.0, "time_unit": "us",
             "file_bytes": size, "link_chars": size * 4 // 3} for size in (2310, 2304, 2310)]})
        _, table = run_report(self.results, self.results.path("history.json"), self.results.path("replay.json"))
        self.assertEqual(row(table, "fight file: size of a typical 3-second duel's file"),
                         "| fight file: size of a typical 3-second duel's file | 2310 bytes |  |  |  |")
        self.assertIn("| 3080 characters |", row(table, "fight file: length of the same duel's link"))


if __name__ == "__main__":
    unittest.main()
