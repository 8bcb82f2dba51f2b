# Runs inside the test's D-Bus session as its user (see capture.sh): the
# desktop, the game, Fight Now, and the screenshots of before and during.
set -u
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done' EXIT
pipewire >"$WORK/pipewire.log" 2>&1 &
pids+=($!)
sway -c "$WORK/sway.cfg" >"$WORK/sway.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/wayland-1" ] && break
  sleep 0.1
done
export WAYLAND_DISPLAY=wayland-1
# The portal, as on a desktop where it runs from the start: its first start
# here, with every back end, can take longer than a fight waits for it.
for _ in $(seq 200); do
  dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
    org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.Screenshot string:version >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
QT_QPA_PLATFORM=wayland TRIGOZA_TRACE="$WORK/trace.txt" XDG_CONFIG_HOME="$WORK/home/config" \
  "$TRIGOZA_BIN" >"$WORK/game.log" 2>&1 &
game=$!
pids=("$game" "${pids[@]}")
sleep 4
grim "$WORK/desktop.png"
sock=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n 1)
swaymsg -s "$sock" '[title="Trigoza"] focus' >/dev/null
sleep 0.5
# Slow keys: the game takes the virtual keyboard's keymap first.
wtype -s 500 -P F2 -s 200 -p F2
for _ in $(seq 100); do
  grep -q '^shown ' "$WORK/trace.txt" 2>/dev/null && break
  sleep 0.1
done
sleep 1
grim "$WORK/fight.png"
