#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

trigoza_install_packages "${TRIGOZA_PLAY_PACKAGES[@]}"
trigoza_build trigoza

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Trigoza needs a graphical desktop: run ./run.sh from a desktop session, or give it a virtual one: Xvfb :1 & DISPLAY=:1 ./run.sh" >&2
  exit 1
fi
exec build/bin/trigoza
