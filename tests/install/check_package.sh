#!/usr/bin/env bash
# Checks the Debian package that make_package.sh made in <output folder>:
# its files and their modes, its control fields, lintian's verdict, and the
# desktop entry and software-centre data it installs.
#   check_package.sh <source folder> <output folder>
set -euo pipefail
source=$1 out=$2
deb=$(echo "$out"/trigoza_*.deb)
id=io.github.trigoza.Trigoza
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The files, as "mode path" lines.
listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }')
has() { grep -qx -- "$1" <<<"$listing" || fail "the package lacks: $1"; }

has "-rwxr-xr-x root/root ./usr/games/trigoza"
for f in "$source"/assets/appdir/*; do
  has "-rw-r--r-- root/root ./usr/share/trigoza/${f##*/}"
done
for f in "$source"/translations/trigoza_*.ts; do
  name=${f##*/}
  has "-rw-r--r-- root/root ./usr/share/trigoza/translations/${name%.ts}.qm"
done
has "-rw-r--r-- root/root ./usr/share/applications/$id.desktop"
has "-rw-r--r-- root/root ./usr/share/metainfo/$id.metainfo.xml"
for size in 16 32 48 64 128 256; do
  has "-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
has "-rw-r--r-- root/root ./usr/share/man/man6/trigoza.6.gz"
has "-rw-r--r-- root/root ./usr/share/doc/trigoza/copyright"
has "-rw-r--r-- root/root ./usr/share/mime/packages/$id.xml"
extra=$(grep -E '^-' <<<"$listing" | grep -Ev ' \./usr/(games/trigoza|share/(trigoza|applications|metainfo|icons/hicolor|man/man6|doc/trigoza|mime/packages)/)' || true)
[ -z "$extra" ] || fail "unexpected files in the package:"$'\n'"$extra"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = trigoza ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
for p in libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6sql6 libqt6sql6-sqlite libx11-6; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done

if ! lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$out/lintian.log" 2>&1; then
  cat "$out/lintian.log" >&2
  fail "lintian"
fi

appstreamcli validate --no-net "$out/root/usr/share/metainfo/$id.metainfo.xml" >"$out/appstream.log" 2>&1 ||
  { cat "$out/appstream.log" >&2; fail "appstreamcli validate"; }
desktop-file-validate "$out/root/usr/share/applications/$id.desktop" ||
  fail "desktop-file-validate"
# KWin grants its screenshot interface to the entry that names the program's own file.
for line in "Exec=/usr/games/trigoza %u" "MimeType=application/x-trigoza-fight;x-scheme-handler/trigoza;" "X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2"; do
  grep -qx "$line" "$out/root/usr/share/applications/$id.desktop" || fail "the desktop entry lacks $line"
done

# The desktop entry and the software-centre data speak every shipped language.
for f in "$source"/translations/trigoza_*.ts; do
  language=${f##*_}
  language=${language%.ts}
  grep -q "^Comment\\[$language\\]=" "$out/root/usr/share/applications/$id.desktop" ||
    fail "the desktop entry has no Comment in $language"
  grep -q "<summary xml:lang=\"$language\">" "$out/root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the software-centre data has no summary in $language"
done

# The manual page reads without complaints.
man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$out/root/usr/share/man/man6/trigoza.6.gz" 2>&1 >/dev/null || true)
[ -z "$man_warnings" ] || fail "the manual page: $man_warnings"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
