#!/usr/bin/env bash
# Measures Trigoza: installs what is missing, builds in Release into
# build-bench/, runs the micro-benchmarks of the drawing and the end-to-end
# latency tool against the real program on a private desktop (Xvfb 1920x1080x24,
# openbox, PulseAudio with a null output) and, as root, the Wayland figures on
# headless desktops: sway with the screenshot portal, GNOME and KDE Plasma (every
# server started here is stopped at the end), and prints one table of medians
# and spreads against the targets.
# The table is also left in build-bench/bench-results/table.md, beside the raw
# results. A stage that fails (a benchmark, a desktop) leaves its rows saying
# why and where its log is; the script then ends with status 1, after the table.
# Only the report's own tests and the build stop it before the table.
#
#   ./bench.sh                    # everything, about eight minutes
#   BENCH_RUNS=5 ./bench.sh       # fewer fights per end-to-end figure (default 20)
#   BENCH_REPETITIONS=3 ./bench.sh  # fewer micro-benchmark repetitions (default 10)
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/packages.sh
source scripts/packages.sh

# The latency tool talks to the X server itself: input, screen, drawing
# reports and the input events' timestamps. Debian 12 and 13 name these alike.
bench_packages=(libxtst-dev libxdamage-dev libxi-dev libxext-dev)
trigoza_install_packages "${TRIGOZA_PLAY_PACKAGES[@]}" "${TRIGOZA_TEST_PACKAGES[@]}" "${bench_packages[@]}"

# The table's own assembly is tested before anything is measured.
python3 -B -m unittest discover -s bench -p 'test_*.py'

build="build-bench"
# The precompiled headers, mold and ccache come with the build (cmake/BuildSpeed.cmake).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIGOZA_BUILD_BENCH=ON -DTRIGOZA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target trigoza trigoza_bench trigoza_bench_history trigoza_bench_replay \
  trigoza_latency trigoza_minimal_window

out="$build/bench-results"
mkdir -p "$out"
# Other work on the machine shows in every figure: the table says how busy it was.
BENCH_LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)
export BENCH_LOAD_BEFORE

# A stage that fails stops nothing: it leaves RESULT.failed (its status and
# log) in place of RESULT, its rows in the table say why, and the script ends
# with an error once the table is printed.
failures=()
record_failure() {
  local result=$1 status=$2 log=$3
  printf '{"status": %d, "log": "%s"}\n' "$status" "$log" >"$result.failed"
  failures+=("$log")
  echo "bench: failed with status $status (log: $log); the table will say why:" >&2
  tail -n 5 "$log" >&2
}

# Runs "$@" with its output in the log $2, for the results $1.
measure() {
  local result=$1 log=$2
  shift 2
  rm -f "$result" "$result.failed"
  local status=0
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    record_failure "$result" "$status" "$log"
  fi
}

micro() {
  local name=$1
  echo "${name^} benchmarks ($out/$name.txt)..."
  measure "$out/$name.json" "$out/$name.txt" env QT_QPA_PLATFORM=offscreen "$build/bench/$2" \
    --benchmark_repetitions="${BENCH_REPETITIONS:-10}" \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json
}
micro micro trigoza_bench
micro history trigoza_bench_history
micro replay trigoza_bench_replay

echo "End-to-end figures on a private desktop ($out/latency.txt)..."
measure "$out/latency.json" "$out/latency.txt" bash tests/e2e/session.sh "$build/bench/trigoza_latency" \
  --program "$build/bin/trigoza" --reference "$build/bench/trigoza_minimal_window" \
  --runs "${BENCH_RUNS:-20}" --json "$out/latency.json"

# F2 -> enemy per Wayland desktop, beside each one's own capture time: sway
# (the portal), GNOME (the portal), KDE Plasma (KWin's screenshot interface and
# the KDE portal). Each desktop runs as a user of its own, which needs root,
# and needs its packages; without them (status 77) its rows say so.
desktops=()
desktop_figures() {
  local name=$1 session=$2 script=$3
  local result="$out/$name.json" log="$out/$name.txt"
  rm -f "$result" "$result.failed"
  echo "$name figures on a private headless desktop ($log)..."
  local status=0
  TRIGOZA_BIN="$build/bin/trigoza" TRIGOZA_BUILD="$build" E2E_WORKDIR="$out/$name" bash "$session" \
    "$script" --runs "${BENCH_RUNS:-20}" >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ] && ! cp "$out/$name/case/latency.json" "$result" 2>/dev/null; then
    echo "bench: failed: no figures in $out/$name/case/latency.json" >>"$log"
    status=1
  fi
  rm -f "$result.skipped"
  if [ "$status" -eq 77 ]; then
    # Not a failure: the desktop cannot be measured here, and its row says why.
    grep -h '^SKIP: ' "$log" | tail -n 1 | sed 's/^SKIP: //' >"$result.skipped" || true
  elif [ "$status" -ne 0 ]; then
    record_failure "$result" "$status" "$log"
  fi
}
desktop_figures wayland tests/e2e/wayland/session.sh bench/wayland_latency.py
desktop_figures GNOME tests/e2e/gnome/session.sh bench/gnome_latency.py
desktops+=(--desktop "GNOME=$out/GNOME.json")
desktop_figures KDE tests/e2e/kde/session.sh bench/kde_latency.py
desktops+=(--desktop "KDE=$out/KDE.json")

echo
report_status=0
python3 bench/report.py "$out/micro.json" "$out/latency.json" "$out/history.json" "$out/replay.json" \
  --wayland "$out/wayland.json" "${desktops[@]}" 2>&1 | tee "$out/table.md" || report_status=$?
if [ ${#failures[@]} -gt 0 ]; then
  echo "bench: ${#failures[@]} stage(s) failed: ${failures[*]}" >&2
  exit 1
fi
exit "$report_status"
