#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests on Qt's
# offscreen platform and the end-to-end tests on a private X and sound server.
# Ends with ctest's summary and its exit status.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

trigoza_install_packages "${TRIGOZA_PLAY_PACKAGES[@]}" "${TRIGOZA_TEST_PACKAGES[@]}"
trigoza_build

exec bash tests/e2e/session.sh ctest --test-dir build --output-on-failure -j "$(nproc)"
