#!/usr/bin/env bash
# Measures Trigoza: installs what is missing, builds in Release into
# build-bench/, runs the micro-benchmarks of the drawing and the end-to-end
# latency tool against the real program on a private desktop (Xvfb 1920x1080x24,
# openbox, PulseAudio with a null output) and, as root, the Wayland figures on
# headless desktops: sway with the screenshot portal, GNOME and KDE Plasma (every
# server started here is stopped at the end), and prints one table of medians
# and spreads against the targets.
# The table is also left in build-bench/bench-results/table.md, beside the raw
# results.
#
#   ./bench.sh                    # everything, about six minutes
#   BENCH_RUNS=5 ./bench.sh       # fewer fights per end-to-end figure (default 20)
#   BENCH_REPETITIONS=3 ./bench.sh  # fewer micro-benchmark repetitions (default 10)
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/packages.sh
source scripts/packages.sh

# The latency tool talks to the X server itself: input, screen, drawing
# reports and the input events' timestamps.
bench_packages=(libxtst-dev libxdamage-dev libxi-dev libxext-dev)
trigoza_install_packages "${TRIGOZA_PLAY_PACKAGES[@]}" "${TRIGOZA_TEST_PACKAGES[@]}" "${bench_packages[@]}"

build="build-bench"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIGOZA_BUILD_BENCH=ON -DTRIGOZA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target trigoza trigoza_bench trigoza_bench_history trigoza_bench_replay trigoza_latency

out="$build/bench-results"
mkdir -p "$out"
# Other work on the machine shows in every figure: the table says how busy it was.
BENCH_LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)
export BENCH_LOAD_BEFORE

# Runs "$@" with its output in the log $1; shows the log if it fails.
logged() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    echo "bench: failed: $* (log: $log)" >&2
    cat "$log" >&2
    exit 1
  fi
}

echo "Micro-benchmarks ($out/micro.txt)..."
logged "$out/micro.txt" env QT_QPA_PLATFORM=offscreen "$build/bench/trigoza_bench" \
  --benchmark_repetitions="${BENCH_REPETITIONS:-10}" \
  --benchmark_out="$out/micro.json" --benchmark_out_format=json

echo "History benchmarks ($out/history.txt)..."
logged "$out/history.txt" env QT_QPA_PLATFORM=offscreen "$build/bench/trigoza_bench_history" \
  --benchmark_repetitions="${BENCH_REPETITIONS:-10}" \
  --benchmark_out="$out/history.json" --benchmark_out_format=json

echo "Replay benchmarks ($out/replay.txt)..."
logged "$out/replay.txt" env QT_QPA_PLATFORM=offscreen "$build/bench/trigoza_bench_replay" \
  --benchmark_repetitions="${BENCH_REPETITIONS:-10}" \
  --benchmark_out="$out/replay.json" --benchmark_out_format=json

echo "End-to-end figures on a private desktop ($out/latency.txt)..."
logged "$out/latency.txt" bash tests/e2e/session.sh "$build/bench/trigoza_latency" \
  --program "$build/bin/trigoza" --runs "${BENCH_RUNS:-20}" --json "$out/latency.json"

# The desktop runs as a user of its own, which needs root; without it the
# Wayland rows say so.
echo "Wayland figures on a private headless desktop ($out/wayland.txt)..."
rm -f "$out/wayland.json"
wayland_status=0
TRIGOZA_BIN="$build/bin/trigoza" E2E_WORKDIR="$out/wayland" bash tests/e2e/wayland/session.sh \
  bench/wayland_latency.py --runs "${BENCH_RUNS:-20}" >"$out/wayland.txt" 2>&1 || wayland_status=$?
if [ "$wayland_status" -eq 0 ]; then
  cp "$out/wayland/case/latency.json" "$out/wayland.json"
elif [ "$wayland_status" -ne 77 ]; then
  echo "bench: the Wayland figures failed (log: $out/wayland.txt)" >&2
  tail -n 20 "$out/wayland.txt" >&2
  exit 1
fi

# F2 -> enemy per desktop, beside each one's own capture time: GNOME (the
# portal), KDE Plasma (KWin's screenshot interface and the KDE portal). Each
# desktop needs root and its packages; without them its rows say so.
desktops=()
desktop_figures() {
  local name=$1 session=$2 script=$3
  rm -f "$out/$name.json"
  local status=0
  echo "$name figures on a private headless desktop ($out/$name.txt)..."
  TRIGOZA_BIN="$build/bin/trigoza" TRIGOZA_BUILD="$build" E2E_WORKDIR="$out/$name" bash "$session" \
    "$script" --runs "${BENCH_RUNS:-20}" >"$out/$name.txt" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    cp "$out/$name/case/latency.json" "$out/$name.json"
  elif [ "$status" -ne 77 ]; then
    echo "bench: the $name figures failed (log: $out/$name.txt)" >&2
    tail -n 20 "$out/$name.txt" >&2
    exit 1
  fi
  desktops+=(--desktop "$name=$out/$name.json")
}
desktop_figures GNOME tests/e2e/gnome/session.sh bench/gnome_latency.py
desktop_figures KDE tests/e2e/kde/session.sh bench/kde_latency.py

echo
python3 bench/report.py "$out/micro.json" "$out/latency.json" "$out/history.json" "$out/replay.json" \
  --wayland "$out/wayland.json" "${desktops[@]}" | tee "$out/table.md"
