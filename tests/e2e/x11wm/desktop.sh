# Runs inside the test's D-Bus session (see session.sh): starts Xvfb, the window
# manager $WM and the panel, checks that the window manager keeps the panel's
# strip free, then runs "$@".
set -u
here=$(dirname "$0")
pids=()
trap 'for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done' EXIT

PANEL_HEIGHT=36
export PANEL_HEIGHT

# Waits up to 30 s for "$@" to succeed.
wait_for() {
  for _ in $(seq 300); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "desktop: gave up waiting for $*" >&2
  return 1
}

# Waits up to 15 s for the window manager (process $1) to announce itself;
# fails at once when it ends.
wm_ready() {
  for _ in $(seq 150); do
    kill -0 "$1" 2>/dev/null || return 1
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  return 1
}

# A display number that no running X server listens on. The server's own choice
# (-displayfd) goes by lock files, which a container may not keep: it would
# pick the number of the X server that runs the other tests.
free_display() {
  local n
  for n in $(shuf -i 100-999 -n 50); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && ! grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; then
      echo "$n"
      return 0
    fi
  done
  return 1
}

start_x() {
  local number
  number=$(free_display) || return 1
  Xvfb ":$number" -screen 0 1920x1080x24 -dpi 96 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  local server=$!
  pids+=("$server")
  export DISPLAY=":$number" XDG_SESSION_TYPE=x11
  unset WAYLAND_DISPLAY
  wait_for xdpyinfo && kill -0 "$server" 2>/dev/null && ! grep -q "already running" "$WORK/xvfb.log"
}

start_window_manager() {
  case "$WM" in
    openbox)
      openbox --sm-disable >"$WORK/wm.log" 2>&1 &
      ;;
    mutter)
      # Its settings in memory: no settings service in this session.
      GSETTINGS_BACKEND=memory mutter --x11 --replace --sm-disable >"$WORK/wm.log" 2>&1 &
      ;;
    kwin)
      # The packaged binary carries a file capability that a container may refuse
      # to execute; a copy has none. Compositing off: the window rules, the struts
      # and the full-screen state are the same without it, at a fraction of the work.
      cp "$(command -v kwin_x11)" "$WORK/kwin_x11"
      KWIN_COMPOSE=N "$WORK/kwin_x11" --replace >"$WORK/wm.log" 2>&1 &
      ;;
    xfwm4)
      # Its settings are read from xfconf where that runs; without it, its defaults.
      xfwm4 --compositor=off --replace --sm-client-disable >"$WORK/wm.log" 2>&1 &
      ;;
  esac
  pids+=($!)
  wm_ready "$!"
}

for attempt in 1 2 3; do
  if start_x && start_window_manager; then
    break
  fi
  echo "desktop: the X server or $WM did not start (attempt $attempt)" >&2
  cat "$WORK/xvfb.log" "$WORK/wm.log" >&2 2>/dev/null
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
  pids=()
  [ "$attempt" -lt 3 ] || exit 1
done

"$PYTHON" -B "$here/x11clients.py" dock "$PANEL_HEIGHT" >"$WORK/panel.log" 2>&1 &
pids+=($!)
# The work area ends above the strip once the window manager has taken the panel in.
wait_for sh -c 'xprop -root _NET_WORKAREA | grep -q "0, 0, 1920, $((1080 - PANEL_HEIGHT))"' || {
  echo "desktop: $WM does not keep the panel's strip free: $(xprop -root _NET_WORKAREA)" >&2
  exit 1
}
"$@"
