#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests once
# more under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target
# for a few seconds, then the unit, soak and end-to-end tests, the latter on a
# private X and sound server. Ends with ctest's summary of that last run and
# its exit status; a sanitizer report or a fuzz failure ends it earlier.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

trigoza_install_packages "${TRIGOZA_PLAY_PACKAGES[@]}" "${TRIGOZA_TEST_PACKAGES[@]}" "${TRIGOZA_FUZZ_PACKAGES[@]}"
# First only what ./run.sh builds, which the install must find complete.
bash tests/install/after_run.sh
trigoza_build

echo "== Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/)"
trigoza_build_sanitized
if ! trigoza_sanitized_ctest --test-dir build-sanitize -L unit --output-on-failure -j "$(nproc)"; then
  echo "test.sh: the unit tests failed under the sanitizers (see above)" >&2
  exit 1
fi

echo "== Fuzz targets, 5 seconds each (build-fuzz/)"
if ! ./fuzz.sh 5; then
  echo "test.sh: a fuzz target failed (see above)" >&2
  exit 1
fi

echo "== Unit, soak and end-to-end tests (build/)"
exec bash tests/e2e/session.sh ctest --test-dir build --output-on-failure -j "$(nproc)"
