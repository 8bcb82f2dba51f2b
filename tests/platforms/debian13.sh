#!/usr/bin/env bash
# Runs the project's own scripts in a minimal Debian 13 root: made with
# debootstrap from the package archive that this machine's apt uses, with the
# source copied in. The packages are installed with the network; the build and
# the tests then run in namespaces of their own (network, mounts, processes),
# so that their X servers and buses never meet this machine's, and everything
# they started ends with them. Needs root.
#   tests/platforms/debian13.sh          the part of the suite that differs
#                                        between releases (see release_part),
#                                        then the package on a bare root
#   tests/platforms/debian13.sh --full   ./test.sh, every test
#   tests/platforms/debian13.sh --shell  a shell in the root, in its namespaces
#   tests/platforms/debian13.sh --prepare  only the root and its packages (the
#                                        network's part, which CI runs while
#                                        this machine's own tests build)
# The root stays in build-debian13/root for the next run (remove the folder for
# a new one); TRIGOZA_DEBIAN13_ROOT chooses another folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
checkout=$PWD
root=${TRIGOZA_DEBIAN13_ROOT:-$checkout/build-debian13/root}
mode=${1:---release-part}

if [ "$(id -u)" -ne 0 ]; then
  echo "debian13.sh: needs root (debootstrap, chroot and namespaces)" >&2
  exit 1
fi
source scripts/packages.sh
trigoza_install_packages "${TRIGOZA_PLATFORM_PACKAGES[@]}"

# The Debian archive that this machine's apt uses (the first one named).
mirror() {
  local uri
  uri=$(grep -rhoE '^(URIs:|deb)[[:space:]]+(\[[^]]*\][[:space:]]+)?https?://[^[:space:]]+/debian/?' \
    /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null | grep -v security | head -n1 |
    grep -oE 'https?://[^[:space:]]+' || true)
  echo "${uri:-http://deb.debian.org/debian}"
}

make_root() {
  [ -f "$root/etc/debian_version" ] && return 0
  local archive
  archive=$(mirror)
  echo "== A Debian 13 root from $archive in $root"
  rm -rf "$root"
  mkdir -p "$root"
  if ! debootstrap --variant=minbase trixie "$root" "$archive" >"$root.debootstrap.log" 2>&1; then
    tail -n 30 "$root.debootstrap.log" >&2
    rm -rf "$root"
    echo "debian13.sh: debootstrap failed" >&2
    exit 1
  fi
}

# The source as the checkout has it (tracked and new files); the root's own
# builds stay for the next run.
copy_source() {
  mkdir -p "$root/src/trigoza"
  find "$root/src/trigoza" -mindepth 1 -maxdepth 1 ! -name 'build*' -exec rm -rf {} +
  git ls-files -z --cached --others --exclude-standard |
    tar --null -T - -cf - | tar -xf - -C "$root/src/trigoza"
}

# Runs the shell command $2 in the root, in a mount and process namespace of
# its own; with $1 = isolated also in a network namespace with only loopback.
in_root() {
  local network=$1 command=$2
  local unshare=(unshare --mount --propagation private --pid --fork)
  [ "$network" = isolated ] && unshare+=(--net)
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  "${unshare[@]}" bash -euo pipefail -c '
    root=$1 network=$2 command=$3
    mount -t proc proc "$root/proc"
    mount -t sysfs sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount -t tmpfs tmpfs "$root/run"
    mount -t tmpfs tmpfs "$root/tmp"
    if [ "$network" = isolated ]; then ip link set lo up; fi
    exec chroot "$root" env -i HOME=/root TERM="${TERM:-dumb}" CI="${CI:-}" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
      bash -euo pipefail -c "$command"
  ' in_root "$root" "$network" "$command"
}

install_packages() {
  echo "== The packages, in the Debian 13 root"
  in_root network 'cd /src/trigoza && source scripts/packages.sh &&
    trigoza_install_packages "${TRIGOZA_PLAY_PACKAGES[@]}" "${TRIGOZA_TEST_PACKAGES[@]}" "${TRIGOZA_FUZZ_PACKAGES[@]}"'
}

# What differs between releases: the build with warnings as errors in our
# code, the install after building what ./run.sh builds, every unit test with
# the translations, the install and the package with lintian's check, and the
# end-to-end tests on the desktops.
release_part() {
  in_root isolated 'cd /src/trigoza && source scripts/packages.sh &&
    trigoza_stage "Debian 13: what ./run.sh builds, installed" &&
    cmake -S . -B build -G Ninja -DTRIGOZA_WERROR=ON >/dev/null &&
    bash tests/install/after_run.sh && trigoza_stage "Debian 13: everything else" && trigoza_build &&
    trigoza_stage "Debian 13: the tests" &&
    exec bash tests/e2e/session.sh ctest --test-dir build --output-on-failure -j "$(nproc)" -LE soak'
}

# The package that the release part made installs with apt on a bare Debian 13
# root, which gets only what the package depends on and recommends, and the
# game starts there: its version, its German, its history's SQLite driver, and
# five seconds on Qt's offscreen platform without a crash.
bare_install() {
  local debs=("$root"/src/trigoza/build/tests/install/package/trigoza_*.deb)
  [ -f "${debs[0]}" ] || { echo "debian13.sh: no package was made" >&2; return 1; }
  echo "== The package on a bare Debian 13 root"
  (
    root=$root.bare
    rm -rf "$root"
    make_root
    cp "${debs[0]}" "$root/root/"
    in_root network 'apt-get -q update >/dev/null &&
      DEBIAN_FRONTEND=noninteractive apt-get -q -y install /root/trigoza_*.deb >/dev/null'
    in_root isolated 'export QT_QPA_PLATFORM=offscreen
      /usr/games/trigoza --version
      LANGUAGE=de /usr/games/trigoza --help | grep -q "Ein Reaktionsspiel"
      /usr/games/trigoza --export-history - >/dev/null
      status=0
      timeout 5 /usr/games/trigoza >/root/trigoza.log 2>&1 || status=$?
      [ "$status" -eq 124 ] || { cat /root/trigoza.log; echo "the game ended with $status" >&2; exit 1; }
      echo "the installed game runs"'
  )
  rm -rf "$root.bare"
}

make_root
copy_source
install_packages
case "$mode" in
  --prepare) ;;
  --release-part) release_part && bare_install ;;
  --full) in_root isolated 'cd /src/trigoza && exec ./test.sh' ;;
  --shell) in_root isolated 'cd /src/trigoza && exec bash -i' ;;
  *) echo "usage: tests/platforms/debian13.sh [--prepare | --full | --shell]" >&2; exit 2 ;;
esac
