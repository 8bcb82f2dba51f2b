# Runs inside the test's D-Bus session as its user (see session.sh): a stand-in
# system bus, PipeWire, a headless gnome-shell and the desktop portal, then "$@".
set -u
pids=()

# Whether any of the processes runs still (an ended child is a zombie until waited for).
running() {
  local p
  for p in "$@"; do
    ps -o stat= -p "$p" 2>/dev/null | grep -qv '^Z' && return 0
  done
  return 1
}

# Ends the servers; one that does not end within 5 s is killed.
stop_all() {
  local p
  for p in "$@"; do kill "$p" 2>/dev/null; done
  for _ in $(seq 50); do
    running "$@" || break
    sleep 0.1
  done
  for p in "$@"; do kill -9 "$p" 2>/dev/null; done
  wait "$@" 2>/dev/null
}
trap 'stop_all "${pids[@]}"' EXIT

# Waits up to $WAIT_SECONDS (30) s for "$@" to succeed.
wait_for() {
  local deadline=$((SECONDS + ${WAIT_SECONDS:-30}))
  while [ $SECONDS -lt $deadline ]; do
    timeout 5 "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "desktop: gave up waiting for $*" >&2
  return 1
}

# gnome-shell asks the system bus for its login manager and more; a bus of its
# own, with nothing on it, lets it go on without them.
cat >"$WORK/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$WORK/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --nofork --config-file="$WORK/system-bus.conf" >"$WORK/system-bus.log" 2>&1 &
pids+=($!)
wait_for test -S "${DBUS_SYSTEM_BUS_ADDRESS#unix:path=}" || exit 1

# The settings of a desktop that stays out of the way: no hot corner, no
# welcome tour, no animations, no blank screen.
gsettings set org.gnome.desktop.interface enable-hot-corners false
gsettings set org.gnome.desktop.interface enable-animations false
gsettings set org.gnome.shell welcome-dialog-last-shown-version 999
gsettings set org.gnome.desktop.session idle-delay 0
gsettings set org.gnome.desktop.background picture-uri "file://$WORK/background.png"

pipewire >"$WORK/pipewire.log" 2>&1 &
pids+=($!)

# Starts gnome-shell and waits until it has started.
start_shell() {
  # --replace: a shell stopped after a stuck start may still hold its bus name
  # for a moment. NO_AT_BRIDGE: the shell stays off the accessibility bus (the
  # tests read only the game through it); its start now and then hung for good
  # just as it brought up the accessibility registry.
  NO_AT_BRIDGE=1 gnome-shell --replace --wayland --headless --no-x11 --wayland-display "$WAYLAND_DISPLAY" \
    --virtual-monitor "${GNOME_MONITOR:-1280x800}" >>"$WORK/gnome-shell.log" 2>&1 &
  shell=$!
  WAIT_SECONDS=40 wait_for grep -q "GNOME Shell started" "$WORK/gnome-shell.log"
}
# Now and then the shell stops halfway through its start-up for good; a second
# start goes through.
if ! start_shell; then
  stop_all "$shell"
  rm -f "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY.lock"
  start_shell || exit 1
fi
pids+=("$shell")
# The portal's GNOME back end is a client of the shell: it starts once the
# shell has, or it can wait on a shell that is busy starting up.
wait_for dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
  org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.Screenshot string:version || exit 1
echo "desktop: ready after $SECONDS s"
"$@"
