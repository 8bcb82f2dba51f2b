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

# Runs "$@", the desktop with its case as $user, up to three times while the
# desktop does not come up (its script ends with 75 then, before the case
# runs); each try starts with an empty runtime folder, and ends every process
# of $user that outlived it (the desktops run one at a time). Returns the last
# try's status.
run_desktop() {
  local try status
  for try in 1 2 3; do
    rm -rf "${work:?}/run"
    mkdir -m 700 "$work/run"
    chown "$user" "$work/run"
    status=0
    "$@" || status=$?
    pkill -KILL -u "$user" 2>/dev/null || true
    [ "$status" -eq 75 ] || break
    echo "session: the desktop did not come up (try $try of 3)" >&2
  done
  return "$status"
}
