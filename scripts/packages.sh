# shellcheck shell=bash disable=SC2034
# The Debian packages that Trigoza needs on Debian 12 and 13, and the one way of
# installing them. Sourced by run.sh, test.sh, fuzz.sh and bench.sh.

# The release: 12 (bookworm) or 13 (trixie); a newer or unknown one is taken as 13.
trigoza_debian_release() {
  local version=
  if [ -r /etc/os-release ]; then
    version=$(. /etc/os-release && echo "${VERSION_ID:-}")
  fi
  case "$version" in
    12*) echo 12 ;;
    *) echo 13 ;;
  esac
}
TRIGOZA_DEBIAN=$(trigoza_debian_release)

# To build and play.
TRIGOZA_PLAY_PACKAGES=(
  cmake ninja-build g++
  qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins
  libqt6sql6-sqlite qt6-charts-dev
  libqt6opengl6-dev # Qt6Charts' CMake package needs Qt6OpenGL's (on 13, qt6-base-dev provides it)
  libx11-dev libxext-dev
  libglib2.0-dev pkgconf # GNOME's settings (its Do Not Disturb), found with pkg-config
  libxss-dev libxi-dev # the X server's idle time and raw input, to notice a player away
  qt6-wayland # to play on a Wayland desktop as a Wayland client
  # The compositor's idle notifications (a player away on Wayland): the
  # Wayland client library with its scanner, and the protocol files, named
  # alike on 12 and 13.
  libwayland-dev wayland-protocols plasma-wayland-protocols
  # The translations: lupdate and lrelease with their CMake functions, and
  # Qt's own translations of its standard texts (OK, Cancel...).
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
)

# To build again and again fast (cmake/BuildSpeed.cmake): a faster linker and a
# compiler cache. The build works without them; ./run.sh does not install them.
TRIGOZA_BUILD_SPEED_PACKAGES=(mold ccache)

# To make the Debian package (cmake --build build --target package): CPack
# finds the program's library dependencies with dpkg-shlibdeps and file.
TRIGOZA_PACKAGE_PACKAGES=(dpkg-dev file)

# To run every test: a virtual X server with a window manager, a sound server
# with a null output, the tools that drive and watch the program, the benchmarks,
# the package and the checkers of the package and its desktop files, headless
# Wayland desktops (sway, GNOME, KDE Plasma), and the window managers of GNOME
# and KDE on X11.
TRIGOZA_TEST_PACKAGES=(
  "${TRIGOZA_BUILD_SPEED_PACKAGES[@]}"
  xvfb openbox xdotool x11-utils libxfixes3 imagemagick
  pulseaudio pulseaudio-utils
  python3
  libbenchmark-dev
  "${TRIGOZA_PACKAGE_PACKAGES[@]}" lintian appstream desktop-file-utils
  xdg-utils xclip # a fight's copied link, opened through the installed desktop entry
  # The game on a headless Wayland desktop with the screenshot portal.
  sway grim wayvnc pipewire dbus-daemon
  foot # a terminal to put full screen in front of the game
  swaylock # a locker that tells no other program
  xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk
  # The game on a headless KDE Plasma desktop: KWin, the KDE portal (its
  # dialogs need Plasma's workspace and Kirigami, or it refuses every request;
  # on 12 a Qt 5 program with Qt 5's Wayland plug-in, on 13 a Qt 6 one, whose
  # X11 plug-in needs libxcb-cursor0), Python's GObject bindings for the test's
  # own D-Bus calls (a pipe passed to KWin) and the accessibility bus through
  # which it reads the game's messages.
  kwin-wayland xdg-desktop-portal-kde plasma-workspace python3-gi
  at-spi2-core
  # The game on a headless GNOME desktop: gnome-shell (mutter's remote desktop
  # gives the input), the portal's GNOME back end, gsettings with its store,
  # Mesa's software renderer, the accessibility bus and the Python bindings
  # that the cases read it and D-Bus with.
  gnome-shell xdg-desktop-portal-gnome dconf-gsettings-backend libglib2.0-bin libgl1-mesa-dri
  gir1.2-atspi-2.0 python3-dbus
  gsettings-desktop-schemas # the settings whose Do Not Disturb the unit tests follow
  # The game on X11 under the window managers of GNOME and KDE, with a panel
  # made with python3-xlib.
  mutter kwin-x11 python3-xlib
  xfwm4 # XFCE's window manager, for Timed Fight's holds
  # A screen locker that holds the keyboard and tells no bus.
  i3lock
  # An X11 system tray to embed the game's tray icon.
  trayer
)
if [ "$TRIGOZA_DEBIAN" = 12 ]; then
  TRIGOZA_TEST_PACKAGES+=(qml-module-org-kde-kirigami2 qtwayland5)
else
  TRIGOZA_TEST_PACKAGES+=(qml6-module-org-kde-kirigami libxcb-cursor0)
fi

# To build and run the fuzz targets (./fuzz.sh): clang and its libFuzzer.
if [ "$TRIGOZA_DEBIAN" = 12 ]; then
  TRIGOZA_FUZZ_PACKAGES=(clang-14 clang libclang-rt-14-dev)
else
  TRIGOZA_FUZZ_PACKAGES=(clang-19 clang libclang-rt-19-dev)
fi

# To run the tests in a Debian 13 root (tests/platforms/debian13.sh, .ci/run).
TRIGOZA_PLATFORM_PACKAGES=(debootstrap)

# Prints "== $1", with the minutes and seconds since the script started.
trigoza_stage() {
  printf '== %s (at %d:%02d)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60))
}

# Prints those of "$@" that are neither installed nor provided by an installed
# package (a virtual package is never installed itself).
trigoza_missing_packages() {
  local installed
  installed=$(dpkg-query -W -f='${db:Status-Abbrev}|${Package}, ${Provides}\n' 2>/dev/null |
    awk -F'|' '$1 ~ /^ii/ { gsub(/\([^)]*\)|:[a-z0-9]+/, "", $2); n = split($2, names, /[ ,]+/); for (i = 1; i <= n; i++) if (names[i] != "") print names[i] }' |
    sort -u)
  local p
  for p in "$@"; do
    if ! grep -qxF -- "$p" <<<"$installed"; then
      echo "$p"
    fi
  done
}

# Installs with apt-get whatever of "$@" is missing; says what to install when it cannot.
trigoza_install_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "Not a Debian system: make sure these are installed: $*" >&2
    return 0
  fi
  local missing
  mapfile -t missing < <(trigoza_missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0

  local root=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
      root=(sudo)
    else
      echo "Missing packages; as root, run: apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  local apt=("${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update >/dev/null
  "${apt[@]}" install --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures build/ (once) and builds the given targets (everything by default).
trigoza_build() {
  if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja
  fi
  local targets=()
  if [ $# -gt 0 ]; then targets=(--target "$@"); fi
  cmake --build build -j "$(nproc)" "${targets[@]}"
}

# The fuzz targets (fuzz/), built and run by ./fuzz.sh.
TRIGOZA_FUZZ_TARGETS=(fuzz_theme fuzz_settings fuzz_besttimes fuzz_helpfile fuzz_recording fuzz_fightfile)

# Configures build-sanitize/ (once) and builds the given targets there: clang
# with AddressSanitizer and UndefinedBehaviorSanitizer, stopping at the first
# report, and Qt's own assertions on (a debug build, optimised a little as the
# sanitizers advise). The unit tests run there, and the fuzz targets share its
# library, compiled once for both with libFuzzer's coverage. A folder
# configured otherwise (by an older script) starts anew.
trigoza_build_sanitized() {
  if [ ! -f build-sanitize/build.ninja ] || ! grep -q '^TRIGOZA_FUZZ:BOOL=ON' build-sanitize/CMakeCache.txt; then
    rm -rf build-sanitize
    # clang for the C sources too (the Wayland protocols' code), which the fuzzer's flags reach.
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
      -DTRIGOZA_SANITIZE=ON -DTRIGOZA_FUZZ=ON >/dev/null
  fi
  cmake --build build-sanitize -j "$(nproc)" --target "$@"
}

# Runs ctest "$@" with the sanitizers stopping the test at the first report.
trigoza_sanitized_ctest() {
  ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest "$@"
}
