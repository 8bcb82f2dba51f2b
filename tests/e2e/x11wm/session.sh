#!/usr/bin/env bash
# Runs a Python script on a private X desktop with a panel: Xvfb at 1920x1080x24,
# the window manager named first (openbox, mutter, kwin or xfwm4) and a dock window that
# reserves a 36-pixel strip along the bottom edge, as the panels of GNOME and KDE
# do, all in a D-Bus session of their own. Without the window manager or the
# tools the script is skipped (exit 77). Every server started here is stopped
# when the script ends; its exit status is returned.
#   TRIGOZA_BIN=build/bin/trigoza tests/e2e/x11wm/session.sh mutter tests/e2e/x11wm/case_panel.py
set -euo pipefail

# shellcheck source=../session_common.sh
source "$(dirname "$0")/../session_common.sh"

here=$(realpath "$(dirname "$0")")
wm=${1:?the window manager: openbox, mutter, kwin or xfwm4}
script=$(realpath "${2:?the script to run}")
shift 2
case "$wm" in
  openbox) wm_tool=openbox ;;
  mutter) wm_tool=mutter ;;
  kwin) wm_tool=kwin_x11 ;;
  xfwm4) wm_tool=xfwm4 ;;
  *)
    echo "session: no such window manager here: $wm" >&2
    exit 2
    ;;
esac
for tool in "$wm_tool" Xvfb xdpyinfo xprop xwininfo xdotool import dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing"
done
# The system's Python has python3-xlib; one earlier on the PATH may not.
python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import Xlib' 2>/dev/null; then
    python=$(command -v "$candidate")
    break
  fi
done
[ -n "$python" ] || skip "python3-xlib is missing"

make_work_dir x11wm
mkdir -m 700 "$work/run"
mkdir "$work/home" "$work/case"
# A session bus that starts no services: those that KWin asks for (global
# shortcuts, the splash screen) are not needed here, and one of them would
# outlive the session by a minute.
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work/run</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF

# The window manager keeps its settings in the session's home and runtime folders.
WORK="$work" WM="$wm" PYTHON="$python" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_CACHE_HOME="$work/home/.cache" E2E_WORKDIR="$work/case" \
  timeout "${X11WM_SESSION_TIMEOUT:-240}" dbus-run-session --config-file="$work/bus.conf" -- bash "$here/desktop.sh" "$python" -B "$script" "$@"
