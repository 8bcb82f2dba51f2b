#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer into build-fuzz/ and
# runs each (or only the TARGETs named) for SECONDS (default 60), starting from
# its seeds in fuzz/corpus/<target>/. Prints each target's executions and coverage; exits
# non-zero when a target found a failure, whose input stays in
# build-fuzz/crashes/<target>/ (replay: build-fuzz/fuzz/<target> <input>).
#   ./fuzz.sh [SECONDS [TARGET...]]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

seconds=${1:-60}
targets=(fuzz_theme fuzz_settings fuzz_besttimes fuzz_helpfile fuzz_recording fuzz_fightfile)
if [ $# -gt 1 ]; then
  targets=("${@:2}")
fi

trigoza_install_packages "${TRIGOZA_PLAY_PACKAGES[@]}" "${TRIGOZA_FUZZ_PACKAGES[@]}"
# clang for the C sources too (the Wayland protocols' code), which the fuzzer's
# flags reach; a folder configured before with another C compiler starts anew.
if [ ! -f build-fuzz/build.ninja ] || ! grep -q '^CMAKE_C_COMPILER:.*clang' build-fuzz/CMakeCache.txt; then
  rm -rf build-fuzz
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DTRIGOZA_FUZZ=ON -DTRIGOZA_BUILD_TESTS=OFF >/dev/null
fi
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

# A fuzz run needs no display; the settings and the theme go to temporary folders.
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$PWD/build-fuzz/config"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The targets write small files many times a second; in memory, flushing them
# to disk does not set the pace.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

status=0
for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  crashes="build-fuzz/crashes/$target"
  log="build-fuzz/logs/$target-${seconds}s.log"
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  # New inputs go to the first folder; the seeds stay as they are.
  if "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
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
