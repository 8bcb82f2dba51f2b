#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer into build-sanitize/
# (the sanitizers' build, which the unit tests share) and runs each (or only the
# TARGETs named) for SECONDS (default 60), starting from its seeds in
# fuzz/corpus/<target>/. Prints each target's executions and coverage; exits
# non-zero when a target found a failure, whose input stays in
# build-sanitize/crashes/<target>/ (replay: build-sanitize/fuzz/<target> <input>).
#   ./fuzz.sh [SECONDS [TARGET...]]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

seconds=${1:-60}
targets=("${TRIGOZA_FUZZ_TARGETS[@]}")
if [ $# -gt 1 ]; then
  targets=("${@:2}")
fi

trigoza_install_packages "${TRIGOZA_PLAY_PACKAGES[@]}" "${TRIGOZA_FUZZ_PACKAGES[@]}" \
  "${TRIGOZA_BUILD_SPEED_PACKAGES[@]}"
trigoza_build_sanitized "${targets[@]}"

# A fuzz run needs no display; the settings and the theme go to temporary folders.
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$PWD/build-sanitize/fuzz-config"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The targets write small files many times a second; in memory, flushing them
# to disk does not set the pace.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

status=0
for target in "${targets[@]}"; do
  corpus="build-sanitize/corpus/$target"
  crashes="build-sanitize/crashes/$target"
  log="build-sanitize/logs/$target-${seconds}s.log"
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  # New inputs go to the first folder; the seeds stay as they are.
  if "build-sanitize/fuzz/$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (input kept in $crashes/, log in $log)"
    status=1
  fi
  runs=$(grep -a '^stat::number_of_executed_units:' "$log" | tail -n1 | tr -dc '0-9')
  coverage=$(grep -aE '^#[0-9]+.*cov: ' "$log" | tail -n1 | sed -E 's/.*(cov: [0-9]+ ft: [0-9]+).*/\1/')
  printf '%-16s %10s executions  %-22s %s\n' "$target" "${runs:-?}" "${coverage:-cov: ?}" "$result"
  if [ "$result" != ok ]; then
    grep -aE 'ERROR|fuzz check failed|SUMMARY|^  ' "$log" | head -n 20 >&2 || true
  fi
done
exit "$status"
