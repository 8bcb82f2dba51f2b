# Runs inside the test's D-Bus session as its user (see session.sh): starts
# PipeWire and KWin, waits for the desktop portal, then runs "$@" with
# KWIN_SCREENSHOT2 set to 1 when KWin offers org.kde.KWin.ScreenShot2, else to
# why it does not.
set -u
# shellcheck source=../desktop_common.sh
source "$(dirname "$0")/../desktop_common.sh"

pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done' EXIT

# The value of the property $1 of KWin's compositor, e.g. "true", "gl2", "qpainter".
compositor() {
  dbus-send --session --print-reply --dest=org.kde.KWin /Compositor \
    org.freedesktop.DBus.Properties.Get string:org.kde.kwin.Compositing string:"$1" |
    sed -n 's/.*variant *[a-z]* *//p' | tr -d '"'
}

compositing() {
  [ "$(compositor active)" = true ]
}

screenshot2() {
  dbus-send --session --print-reply --dest=org.kde.KWin /org/kde/KWin/ScreenShot2 \
    org.freedesktop.DBus.Properties.Get string:org.kde.KWin.ScreenShot2 string:Version
}

# KWin activates D-Bus services as it starts (Plasma 6's KWin the portal, whose
# KDE back end is a Qt 6 program that aborts without a display): they must find
# the Wayland display in the bus's activation environment from the start.
dbus-update-activation-environment WAYLAND_DISPLAY=wayland-kde XDG_CURRENT_DESKTOP XDG_SESSION_TYPE XDG_DATA_DIRS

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
wait_for compositing || not_up "$WORK/kwin.log"
# KWin takes screenshots only when it composites with OpenGL. Its virtual
# output does so on Mesa's surfaceless software renderer in Plasma 5, but in
# Plasma 6 only on a DRM render node: without one it composites with QPainter
# and offers neither screenshots nor screencasts.
renderer=$(compositor compositingType)
echo "desktop: KWin composites with $renderer" >"$WORK/desktop.log"
if [ "$renderer" = qpainter ]; then
  KWIN_SCREENSHOT2="the headless KWin composites with QPainter (Plasma 6 without a DRM render node)"
  export KWIN_SCREENSHOT2="$KWIN_SCREENSHOT2 and offers no org.kde.KWin.ScreenShot2"
else
  wait_for screenshot2 || not_up "$WORK/kwin.log"
  export KWIN_SCREENSHOT2=1
fi
# The portal, as on a desktop where it runs from the start.
wait_for dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
  org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.Screenshot string:version || not_up "$WORK/kwin.log"
"$@"
