#!/usr/bin/env bash
# Runs a Python script inside a private headless Wayland desktop: sway with a
# known background, wayvnc (a virtual pointer and keyboard the script drives),
# PipeWire and the desktop portal (xdg-desktop-portal with its wlr and gtk back
# ends), all in a D-Bus session of their own. sway refuses to run as root, so the
# desktop and the script run as an unprivileged user made for the tests; without
# root, or without the tools, the script is skipped (exit 77). Every server is
# stopped when the script ends; its exit status is returned.
#   TRIGOZA_BIN=build/bin/trigoza tests/e2e/wayland/session.sh tests/e2e/wayland/case_wayland.py duel
set -euo pipefail

# shellcheck source=../session_common.sh
source "$(dirname "$0")/../session_common.sh"

here=$(realpath "$(dirname "$0")")
script=$(realpath "${1:?the script to run}")
shift
bin=$(realpath "${TRIGOZA_BIN:?the program to test}")
[ "$(id -u)" -eq 0 ] || skip "making the desktop's user needs root"
for tool in sway grim wayvnc pipewire dbus-run-session dbus-daemon runuser convert python3 \
  /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-wlr /usr/libexec/xdg-desktop-portal-gtk; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing"
done

user=trigoza-e2e
id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
for file in "$bin" "$script" "$here/desktop.sh" "$here/../desktop_common.sh"; do
  runuser -u "$user" -- test -r "$file" || skip "$user cannot read $file"
done

make_work_dir wayland
mkdir "$work/home" "$work/case"
convert -size 160x120 gradient:red-blue "$work/background.png"
cat >"$work/sway.cfg" <<CFG
output * bg $work/background.png stretch
output HEADLESS-1 resolution 800x600
exec dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP=sway
CFG
chown -R "$user" "$work"

# The script's own output goes to the terminal (and so into ctest's log).
run_desktop timeout "${WAYLAND_SESSION_TIMEOUT:-240}" runuser -u "$user" -- env -i HOME="$work/home" PATH=/usr/bin:/bin \
  XDG_RUNTIME_DIR="$work/run" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  XDG_CURRENT_DESKTOP=sway TRIGOZA_BIN="$bin" WORK="$work" E2E_WORKDIR="$work/case" \
  dbus-run-session -- bash "$here/desktop.sh" python3 -B "$script" "$@"
