# Runs inside the test's D-Bus session as its user (see session.sh): starts
# PipeWire, sway and wayvnc, waits for the desktop portal, then runs "$@".
set -u
# shellcheck source=../desktop_common.sh
source "$(dirname "$0")/../desktop_common.sh"

pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done' EXIT

pipewire >"$WORK/pipewire.log" 2>&1 &
pids+=($!)
sway -c "$WORK/sway.cfg" >"$WORK/sway.log" 2>&1 &
pids+=($!)
wait_for test -S "$XDG_RUNTIME_DIR/wayland-1" || not_up "$WORK/sway.log"
export WAYLAND_DISPLAY=wayland-1
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n 1)
export SWAYSOCK
export VNC_SOCKET="$XDG_RUNTIME_DIR/vnc.sock"
wayvnc --unix-socket "$VNC_SOCKET" >"$WORK/wayvnc.log" 2>&1 &
pids+=($!)
wait_for test -S "$VNC_SOCKET" || not_up "$WORK/sway.log"
# The portal, as on a desktop where it runs from the start: its first start
# here, with every back end, can take longer than a fight waits for it.
wait_for dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
  org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.Screenshot string:version || not_up "$WORK/sway.log"
"$@"
