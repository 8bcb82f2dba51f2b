#!/usr/bin/env bash
# The game on a headless Wayland desktop: sway with a known background, the
# desktop portal (xdg-desktop-portal with its wlr and gtk back ends) and
# PipeWire, all in a D-Bus session of their own. A Fight Now must freeze the
# desktop through the portal: the battlefield, seen by grim, is the desktop as it
# was, with the enemy on it. sway refuses to run as root, so the desktop runs as
# an unprivileged user made for the tests; without root, or without the tools,
# the test is skipped (exit 77).
#   TRIGOZA_BIN=build/bin/trigoza tests/e2e/wayland/capture.sh
set -euo pipefail

skip() {
  echo "SKIP: $1"
  exit 77
}

bin=$(realpath "${TRIGOZA_BIN:?the program to test}")
[ "$(id -u)" -eq 0 ] || skip "making the desktop's user needs root"
for tool in sway grim wtype pipewire dbus-run-session runuser convert compare \
  /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-wlr /usr/libexec/xdg-desktop-portal-gtk; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing"
done

user=trigoza-e2e
id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
runuser -u "$user" -- test -x "$bin" || skip "$user cannot run $bin"

work=$(mktemp -d "${TMPDIR:-/tmp}/trigoza-wayland.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/run" "$work/home"
chmod 700 "$work/run"
convert -size 160x120 gradient:red-blue "$work/background.png"
cat >"$work/sway.cfg" <<CFG
output * bg $work/background.png stretch
output HEADLESS-1 resolution 800x600
exec dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP=sway
CFG
cp "$(dirname "$0")/desktop.sh" "$work/desktop.sh"
chown -R "$user" "$work"

status=0
timeout 120 runuser -u "$user" -- env -i HOME="$work/home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/run" \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 XDG_CURRENT_DESKTOP=sway \
  TRIGOZA_BIN="$bin" WORK="$work" dbus-run-session -- bash "$work/desktop.sh" >"$work/session.log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || ! grep -q '^shown ' "$work/trace.txt" 2>/dev/null; then
  echo "FAIL: no fight was shown (status $status)"
  tail -n 30 "$work/session.log" "$work/game.log" 2>/dev/null
  exit 1
fi

# The frozen desktop differs from the desktop only where the enemy stands
# (40x70 pixels); a plain background would differ nearly everywhere.
differing=$(compare -metric AE "$work/desktop.png" "$work/fight.png" null: 2>&1 || true)
echo "pixels that differ between the desktop and the battlefield: $differing"
if ! [ "$differing" -gt 500 ] 2>/dev/null || [ "$differing" -gt 10000 ]; then
  echo "FAIL: the battlefield is not the frozen desktop with the enemy"
  mkdir -p "${E2E_WORKDIR:-$work}" && cp "$work"/*.png "$work"/*.log "${E2E_WORKDIR:-$work}/" 2>/dev/null || true
  exit 1
fi
echo "PASS"
