#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit, soak and
# end-to-end tests in build/ (the latter on a private X and sound server), the
# unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# and each fuzz target for a few seconds. Ends with ctest's summary of build/'s
# tests and the status of the whole.
#   ./test.sh                      every test
#   ./test.sh --unit               only the unit tests, in build/: the quick loop
#   ./test.sh --unit TEST [FUNCTION...]
#                                  one unit test (tst_fight), or some of its
#                                  functions (tst_fight armTimedFight)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

# The environment that ctest gives a unit test (tests/CMakeLists.txt), with
# folders of its own for the settings and the history.
run_unit_functions() {
  local test=$1
  shift
  trigoza_build "$test"
  unit_home=$(mktemp -d "${TMPDIR:-/tmp}/trigoza-unit.XXXXXX")
  trap 'rm -rf "$unit_home"' EXIT
  QT_QPA_PLATFORM=offscreen TRIGOZA_APPDIR="$PWD/build/bin/" XDG_CONFIG_HOME="$unit_home/config" \
    XDG_DATA_HOME="$unit_home/data" bash tests/e2e/session.sh "build/bin/$test" "$@"
}

if [ "${1:-}" = --unit ]; then
  trigoza_install_packages "${TRIGOZA_PLAY_PACKAGES[@]}" "${TRIGOZA_TEST_PACKAGES[@]}"
  if [ $# -gt 2 ]; then
    run_unit_functions "${@:2}"
    exit
  elif [ $# -eq 2 ]; then
    trigoza_build "$2"
    exec bash tests/e2e/session.sh ctest --test-dir build -R "^$2\$" --output-on-failure
  else
    trigoza_build unit_tests
    exec bash tests/e2e/session.sh ctest --test-dir build -L unit --output-on-failure -j "$(nproc)"
  fi
fi

trigoza_install_packages "${TRIGOZA_PLAY_PACKAGES[@]}" "${TRIGOZA_TEST_PACKAGES[@]}" "${TRIGOZA_FUZZ_PACKAGES[@]}"
trigoza_stage "What ./run.sh builds, installed (build/)"
# First only what ./run.sh builds, which the install must find complete.
bash tests/install/after_run.sh
trigoza_stage "Everything else in build/"
trigoza_build

# The sanitizers' build is made while build/'s tests run, at the lowest
# priority: it takes only the processor time that they leave, and the tests
# keep the pace they have alone.
sanitize_log=build/sanitize-build.log
nice -n 19 bash -c 'source scripts/packages.sh && trigoza_build_sanitized unit_tests "${TRIGOZA_FUZZ_TARGETS[@]}"' \
  >"$sanitize_log" 2>&1 &
sanitize_build=$!
trap 'kill "$sanitize_build" 2>/dev/null || true' EXIT

trigoza_stage "Unit, soak and end-to-end tests (build/); meanwhile the sanitizers' build (build-sanitize/)"
set +e
bash tests/e2e/session.sh ctest --test-dir build --output-on-failure -j "$(nproc)" | tee build/ctest.log
status=${PIPESTATUS[0]}
set -e

if ! wait "$sanitize_build"; then
  tail -n 40 "$sanitize_log" >&2
  echo "test.sh: the sanitizers' build failed (log: $sanitize_log)" >&2
  exit 1
fi
trap - EXIT

trigoza_stage "Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/)"
if ! trigoza_sanitized_ctest --test-dir build-sanitize -L unit --output-on-failure -j "$(nproc)"; then
  echo "test.sh: the unit tests failed under the sanitizers (see above)" >&2
  exit 1
fi

trigoza_stage "Fuzz targets, 5 seconds each (build-sanitize/)"
if ! ./fuzz.sh 5; then
  echo "test.sh: a fuzz target failed (see above)" >&2
  exit 1
fi

trigoza_stage "The tests of build/ (the whole output above)"
sed -n '/tests passed/,$p' build/ctest.log
exit "$status"
