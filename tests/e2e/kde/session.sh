#!/usr/bin/env bash
# Runs a Python script inside a private headless KDE Plasma desktop on Wayland:
# KWin on a virtual output, PipeWire and the desktop portal with its KDE back
# end, all in a D-Bus session of their own, as an unprivileged user made for the
# tests (as tests/e2e/wayland/session.sh does for sway). The game is installed
# with its desktop entry into a folder that KWin reads (XDG_DATA_DIRS), so that
# KWin grants it its screenshot interface; so is an entry that grants it to the
# script's Python interpreter, for its own screenshots. Without root, or
# without the tools, the script is skipped (exit 77). Every server is stopped
# when the script ends; its exit status is returned.
#   TRIGOZA_BIN=build/bin/trigoza TRIGOZA_BUILD=build tests/e2e/kde/session.sh tests/e2e/kde/case_kde.py duel
set -euo pipefail

# shellcheck source=../session_common.sh
source "$(dirname "$0")/../session_common.sh"

here=$(realpath "$(dirname "$0")")
script=$(realpath "${1:?the script to run}")
shift
bin=$(realpath "${TRIGOZA_BIN:?the program to test}")
build=$(realpath "${TRIGOZA_BUILD:?the build folder to install from}")
[ "$(id -u)" -eq 0 ] || skip "making the desktop's user needs root"
for tool in kwin_wayland pipewire dbus-run-session dbus-daemon runuser cmake python3 \
  /usr/libexec/xdg-desktop-portal /usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde \
  /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing"
done

user=trigoza-e2e
id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
runuser -u "$user" -- env PATH=/usr/bin:/bin python3 -c "from gi.repository import Gio" 2>/dev/null ||
  skip "python3-gi is missing"
for file in "$bin" "$script" "$here/desktop.sh" "$here/../desktop_common.sh"; do
  runuser -u "$user" -- test -r "$file" || skip "$user cannot read $file"
done

make_work_dir kde
mkdir -p "$work/home" "$work/case" "$work/bin" "$work/share/applications"

# KWin's binary carries a file capability (CAP_SYS_RESOURCE) that a container
# may refuse to exec; a copy has none. Its name must stay kwin_wayland: KWin
# loads its own Qt platform plugin only into a program of that name.
cp "$(command -v kwin_wayland)" "$work/bin/kwin_wayland"

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; exit 1; }
# The script runs on a copy of the Python interpreter that only this entry
# names: KWin grants the interface by the first entry whose Exec is the
# caller's file, and Debian's own entry for python3.11 grants nothing.
python="$work/bin/trigoza-e2e-python"
cp "$(runuser -u "$user" -- env PATH=/usr/bin:/bin sh -c 'readlink -f "$(command -v python3)"')" "$python"
cat >"$work/share/applications/trigoza-e2e-screenshots.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Trigoza end-to-end screenshots
Exec=$python
NoDisplay=true
X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2
ENTRY
chown -R "$user" "$work"

# The script's own output goes to the terminal (and so into ctest's log).
run_desktop timeout "${KDE_SESSION_TIMEOUT:-240}" runuser -u "$user" -- env -i HOME="$work/home" PATH=/usr/bin:/bin \
  XDG_RUNTIME_DIR="$work/run" XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland \
  XDG_DATA_DIRS="$work/share:$work/prefix/share:/usr/local/share:/usr/share" \
  TRIGOZA_BIN="$bin" TRIGOZA_INSTALLED="$work/prefix/games/trigoza" WORK="$work" E2E_WORKDIR="$work/case" \
  dbus-run-session -- bash "$here/desktop.sh" "$python" -B "$script" "$@"
