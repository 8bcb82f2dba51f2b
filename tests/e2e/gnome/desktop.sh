# Runs inside the test's D-Bus session as its user (see session.sh): a stand-in
# system bus, PipeWire, a headless gnome-shell and the desktop portal, then "$@".
set -u
# shellcheck source=../desktop_common.sh
source "$(dirname "$0")/../desktop_common.sh"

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
wait_for test -S "${DBUS_SYSTEM_BUS_ADDRESS#unix:path=}" || not_up "$WORK/system-bus.log"

# The settings of a desktop that stays out of the way: no hot corner, no
# welcome tour, no animations, no blank screen.
gsettings set org.gnome.desktop.interface enable-hot-corners false
gsettings set org.gnome.desktop.interface enable-animations false
gsettings set org.gnome.shell welcome-dialog-last-shown-version 999
gsettings set org.gnome.desktop.session idle-delay 0
gsettings set org.gnome.desktop.background picture-uri "file://$WORK/background.png"

pipewire >"$WORK/pipewire.log" 2>&1 &
pids+=($!)
# The shell is a client of PipeWire: it starts once PipeWire listens.
wait_for test -S "$XDG_RUNTIME_DIR/pipewire-0" || not_up "$WORK/pipewire.log"

# gnome-shell 43 starts the input method (IBus) through a fork that runs the
# shell's script code in the child before the program is executed; now and
# then that child deadlocks (mostly under load), and the shell waits for it for
# good, halfway through its start-up. Ending a child that is still a copy of
# the shell after 2 s lets the shell go on, as if the input method had started.
end_stuck_children() {
  local pid age args
  ps -o pid=,etimes=,args= --ppid "$shell" 2>/dev/null | while read -r pid age args; do
    if [ "$age" -ge 2 ] && [ "${args%% *}" = gnome-shell ]; then
      echo "desktop: ended the shell's child $pid, stuck before it could run a program" >&3
      kill -9 "$pid"
    fi
  done
}
exec 3>&2 # the test's output, while wait_for silences the check
shell_started() {
  end_stuck_children
  grep -q "GNOME Shell started" "$WORK/gnome-shell.log"
}

# NO_AT_BRIDGE: the shell stays off the accessibility bus (the tests read only
# the game through it). A start that hangs anyway is tried again by the
# session script, with a new bus and everything on it.
NO_AT_BRIDGE=1 gnome-shell --wayland --headless --no-x11 --wayland-display "$WAYLAND_DISPLAY" \
  --virtual-monitor "${GNOME_MONITOR:-1280x800}" >"$WORK/gnome-shell.log" 2>&1 &
shell=$!
pids+=("$shell")
WAIT_SECONDS=40 wait_for shell_started || not_up "$WORK/gnome-shell.log"
# The portal's GNOME back end is a client of the shell: it starts once the
# shell has, or it can wait on a shell that is busy starting up.
WAIT_SECONDS=30 wait_for dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
  org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.Screenshot string:version ||
  not_up "$WORK/gnome-shell.log"
echo "desktop: ready after $SECONDS s"
"$@"
