#!/usr/bin/env bash
# Runs a Python script inside a private headless GNOME desktop on Wayland:
# gnome-shell with one virtual monitor and a known background, PipeWire, the
# desktop portal with its GNOME back ends, a stand-in system bus, all in a D-Bus
# session of their own. The desktop and the script run as the unprivileged user
# made for the tests; without root, or without the tools, the script is skipped
# (exit 77). Every server is stopped when the script ends; its exit status is
# returned.
#   TRIGOZA_BIN=build/bin/trigoza tests/e2e/gnome/session.sh tests/e2e/gnome/case_gnome.py permission
set -euo pipefail

# shellcheck source=../session_common.sh
source "$(dirname "$0")/../session_common.sh"

here=$(realpath "$(dirname "$0")")
script=$(realpath "${1:?the script to run}")
shift
bin=$(realpath "${TRIGOZA_BIN:?the program to test}")
[ "$(id -u)" -eq 0 ] || skip "making the desktop's user needs root"
for tool in gnome-shell pipewire dbus-run-session dbus-daemon gsettings runuser convert identify python3 \
  /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-gnome; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing"
done
PATH=/usr/bin:/bin python3 -c "import dbus" 2>/dev/null || skip "python3-dbus is missing"

user=trigoza-e2e
id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
for file in "$bin" "$script" "$here/desktop.sh" "$here/../desktop_common.sh"; do
  runuser -u "$user" -- test -r "$file" || skip "$user cannot read $file"
done

make_work_dir gnome
mkdir "$work/home" "$work/case" "$work/portals"
convert -size 160x100 gradient:red-blue "$work/background.png"
# Only the GNOME back ends: the portal would otherwise start every desktop's
# back end it finds for its settings, and wait for them (GNOME 43 has two,
# gnome and gnome-shell; GNOME 48 only gnome).
cp /usr/share/xdg-desktop-portal/portals/gnome*.portal "$work/portals/"
chown -R "$user" "$work"

# The D-Bus session's own services (the portal and its back ends) start with
# this environment, so the display and the system bus are named here already.
run_desktop timeout "${GNOME_SESSION_TIMEOUT:-300}" runuser -u "$user" -- env -i HOME="$work/home" PATH=/usr/bin:/bin \
  XDG_RUNTIME_DIR="$work/run" XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0 \
  DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system-bus" XDG_DESKTOP_PORTAL_DIR="$work/portals" \
  TRIGOZA_BIN="$bin" WORK="$work" E2E_WORKDIR="$work/case" \
  dbus-run-session -- bash "$here/desktop.sh" python3 -B "$script" "$@"
