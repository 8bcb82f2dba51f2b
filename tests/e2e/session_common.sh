# shellcheck shell=bash
# What the desktops' session scripts share; sourced by */session.sh.

# Ends the script as skipped (ctest's SKIP_RETURN_CODE).
skip() {
  echo "SKIP: $1"
  exit 77
}

# Makes the session's private folder $work (trigoza-<name>.XXXXXX). When the
# script ends, the desktop's logs and pictures and the case's files are kept
# in $E2E_WORKDIR, when it is set, and the folder is removed.
make_work_dir() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/trigoza-$1.XXXXXX")
  results=${E2E_WORKDIR:-}
  trap keep_results EXIT
}

keep_results() {
  if [ -n "$results" ]; then
    rm -rf "$results" && mkdir -p "$results"
    cp -r "$work"/*.log "$work"/*.png "$work"/case "$results/" 2>/dev/null || true
  fi
  rm -rf "$work"
}
