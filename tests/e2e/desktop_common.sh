# shellcheck shell=bash
# What the desktops' desktop.sh scripts share; sourced inside the session as
# the desktop's user.

# Waits up to $WAIT_SECONDS (20) s for "$@", a command or a function of the
# script, to succeed; each try of a command may take 5 s.
wait_for() {
  local deadline=$((SECONDS + ${WAIT_SECONDS:-20}))
  local run=(timeout 5)
  declare -F "$1" >/dev/null && run=()
  while [ $SECONDS -lt $deadline ]; do
    "${run[@]}" "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "desktop: gave up waiting for $*" >&2
  return 1
}

# Ends the script with 75, which tells the session script that the desktop did
# not come up and the case has not run, after the last lines of the log named
# ($1) and what the desktop's processes were doing, for whoever reads the
# test's output.
not_up() {
  echo "desktop: not up after $SECONDS s; the end of $1:" >&2
  tail -n 40 "$1" >&2 2>/dev/null
  ps -o pid,stat,wchan:24,etime,args -u "$(id -u)" >&2
  exit 75
}
