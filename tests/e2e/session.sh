#!/usr/bin/env bash
# Runs a command inside a private desktop: Xvfb at 1920x1080x24, openbox as the
# window manager and PulseAudio with a null output. Every server started here is
# stopped when the command ends; the command's exit status is returned.
#   tests/e2e/session.sh ctest --test-dir build -L e2e
set -euo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/trigoza-session.XXXXXX")
pids=()

stop_servers() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop_servers EXIT
trap 'exit 130' INT TERM

fail() {
  echo "session: $1 (log: $2)" >&2
  cat "$2" >&2 || true
  exit 1
}

# Waits up to 20 s for "$@" to succeed.
wait_for() {
  local n
  for ((n = 0; n < 200; n++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

start_x() {
  # -displayfd: the server picks a free display number and writes it once it is ready.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  # The number is complete once its line ends.
  wait_for sh -c 'test "$(wc -l <"$1")" -ge 1' sh "$work/display" || fail "Xvfb did not start" "$work/xvfb.log"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  wait_for xdpyinfo || fail "Xvfb does not answer on $DISPLAY" "$work/xvfb.log"
  unset WAYLAND_DISPLAY
  export XDG_SESSION_TYPE=x11
}

start_window_manager() {
  local attempt
  for attempt in 1 2 3; do
    XDG_CONFIG_HOME="$work/openbox-config" XDG_CACHE_HOME="$work/openbox-cache" \
      openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' && return 0
    echo "session: openbox did not start (attempt $attempt)" >&2
  done
  fail "openbox did not start" "$work/openbox.log"
}

start_sound() {
  export XDG_RUNTIME_DIR="$work/run"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  HOME="$work" pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no \
    --load="module-null-sink sink_name=trigoza_null" \
    --load="module-native-protocol-unix auth-anonymous=1" \
    >"$work/pulseaudio.log" 2>&1 &
  pids+=($!)
  wait_for pactl info || fail "PulseAudio did not start" "$work/pulseaudio.log"
  export TRIGOZA_NULL_SINK=trigoza_null
}

start_x
start_window_manager
start_sound

set +e
"$@"
status=$?
set -e
exit "$status"
