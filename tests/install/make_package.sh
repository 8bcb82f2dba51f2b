#!/usr/bin/env bash
# Makes the Debian package of a build with CPack into a fresh folder and
# unpacks it beside, as dpkg would lay it out on a system:
#   make_package.sh <cpack> <build folder> <output folder>
# gives <output folder>/trigoza_<version>_<arch>.deb and <output folder>/root/.
set -euo pipefail
cpack=$1 build=$2 out=$3

rm -rf "$out"
mkdir -p "$out"
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  exit 1
fi
rm -rf "$out/_CPack_Packages"
debs=("$out"/trigoza_*.deb)
[ -f "${debs[0]}" ] || { echo "CPack made no trigoza_*.deb in $out" >&2; exit 1; }
dpkg-deb -x "${debs[0]}" "$out/root"
echo "made ${debs[0]##*/}"
