#!/usr/bin/env bash
# Takes the README's pictures of a fight into OUTDIR, on a private desktop.
#   tests/e2e/screenshots.sh docs/pictures
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
exec bash "$here/session.sh" python3 -B "$here/screenshots.py" "$1"
