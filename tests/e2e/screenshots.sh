#!/usr/bin/env bash
# Regenerates the README's pictures of a fight (docs/screenshots/ unless OUTDIR
# is given) on a private desktop. Builds build/bin/trigoza first unless
# TRIGOZA_BIN names the program to take.
#   tests/e2e/screenshots.sh [OUTDIR]
set -euo pipefail
[ $# -le 1 ] || { echo "usage: $0 [OUTDIR]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/docs/screenshots}

if [ -z "${TRIGOZA_BIN:-}" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
  cmake --build "$root/build" --target trigoza
  export TRIGOZA_BIN=$root/build/bin/trigoza
fi
exec bash "$here/session.sh" python3 -B "$here/screenshots.py" "$out"
