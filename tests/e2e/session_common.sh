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
  unmount_below "$work"
  rm -rf "$work" || echo "session: $work could not be removed" >&2
}

# Lets go of whatever is mounted below folder $1, deepest first: the document
# portal's FUSE mount in a runtime folder can outlive its daemon for a moment
# after the desktop's processes are ended, and a folder with it cannot be removed.
unmount_below() {
  local target
  { findmnt -rn -o TARGET 2>/dev/null || true; } | { grep -F "$1/" || true; } | sort -r |
    while read -r target; do
      umount -l "$target" 2>/dev/null || fusermount3 -u -z "$target" 2>/dev/null || true
    done
}

# Runs "$@", the desktop with its case as $user, up to three times while the
# desktop does not come up (its script ends with 75 then, before the case
# runs); each try starts with an empty runtime folder, and ends every process
# of $user that outlived it (the desktops run one at a time). Returns the last
# try's status.
run_desktop() {
  local try status
  for try in 1 2 3; do
    unmount_below "${work:?}/run"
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
