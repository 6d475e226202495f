#!/usr/bin/env bash
# Builds the Debian package (build/package/lanehold_<version>_amd64.deb) the way Debian builds
# its own: the compiler and linker flags of dpkg-buildflags with every hardening feature, the
# program in /usr/games, stripped, and no path of this machine in it. Then checks it with
# lintian (no error, no warning), appstreamcli and desktop-file-validate.
# Install it with `sudo apt install ./build/package/lanehold_<version>_amd64.deb`;
# tools/debian-check.sh proves it installs and runs on a minimal Debian 12 system.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
tools/setup.sh help2man lintian appstream desktop-file-utils dpkg-dev file

# The same sources give the same package: dates come from the last commit.
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || echo 1766620800)"
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
# The build folder's and the sources' paths are written as "." into debug and file names.
prefix_map="-ffile-prefix-map=$root=."
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# ccache may be set to rewrite the paths under some folder as relative ones, which would make
# the names built into the program depend on where the sources are: not for the package.
export CCACHE_BASEDIR=

build=build/package
cmake -S . -B "$build" -G Ninja "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DLANEHOLD_TESTS=OFF -DLANEHOLD_BENCH=OFF \
  -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS) $prefix_map" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS) $prefix_map" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build"
rm -f "$build"/lanehold_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/lanehold_*.deb)"
echo "package: $deb"

# The checks a distribution would make.
if strings -a "$build/app/lanehold" | grep -F "$root" >/dev/null; then
  echo "package: the program holds the build path $root" >&2
  exit 1
fi
lintian --fail-on error,warning "$deb"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --strict --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$unpacked"/usr/share/applications/lanehold.desktop
echo "package: lintian, appstreamcli and desktop-file-validate pass"
