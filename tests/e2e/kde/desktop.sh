# Runs inside the test's D-Bus session as its user (see session.sh): starts
# PipeWire and KWin, waits for the desktop portal, then runs "$@".
set -u
# shellcheck source=../desktop_common.sh
source "$(dirname "$0")/../desktop_common.sh"

pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done' EXIT

pipewire >"$WORK/pipewire.log" 2>&1 &
pids+=($!)
# Fake input for every client (the script's pointer and keyboard); the
# screenshot interface keeps its own check.
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 QT_LOGGING_RULES="kwin_scripting.debug=true;KWIN_UTILS.debug=true" \
  "$WORK/bin/kwin_wayland" --virtual --width 800 --height 600 --socket wayland-kde \
  --no-lockscreen --no-global-shortcuts --no-kactivities >"$WORK/kwin.log" 2>&1 &
pids+=($!)
wait_for test -S "$XDG_RUNTIME_DIR/wayland-kde" || not_up "$WORK/kwin.log"
export WAYLAND_DISPLAY=wayland-kde
wait_for dbus-send --session --print-reply --dest=org.kde.KWin /org/kde/KWin/ScreenShot2 \
  org.freedesktop.DBus.Properties.Get string:org.kde.KWin.ScreenShot2 string:Version || not_up "$WORK/kwin.log"
dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE XDG_DATA_DIRS
# The portal, as on a desktop where it runs from the start.
wait_for dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
  org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.Screenshot string:version || not_up "$WORK/kwin.log"
"$@"
