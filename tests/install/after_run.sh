#!/usr/bin/env bash
# What a player does after ./run.sh: builds only what ./run.sh builds (the
# program), installs it with `cmake --install` into a temporary prefix, and
# checks that the installed game finds its German translation there.
#   tests/install/after_run.sh           (from the checkout, build/ configured or not)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh

trigoza_build trigoza >/dev/null
prefix=$(mktemp -d "${TMPDIR:-/tmp}/trigoza-prefix.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
if ! cmake --install build --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log" >&2
  rm -f "$prefix.log"
  echo "after_run.sh: cmake --install failed after building what ./run.sh builds" >&2
  exit 1
fi
rm -f "$prefix.log"
# The game's own line in --help, in German: read from the installed translation.
help=$(LANGUAGE=de QT_QPA_PLATFORM=offscreen "$prefix/games/trigoza" --help 2>&1 || true)
if ! grep -q "Ein Reaktionsspiel" <<<"$help"; then
  echo "after_run.sh: the installed game does not speak German with LANGUAGE=de:" >&2
  echo "$help" >&2
  exit 1
fi
echo "after_run.sh: installed after ./run.sh's build; the installed game speaks German"
